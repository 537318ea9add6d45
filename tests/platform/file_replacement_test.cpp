#include "platform/file_replacement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "support/test_support.h"

#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__))
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#define TOVMIRA_CAN_REFUSE_UNNAMED_FILES 1
#endif

using namespace tovmira;

namespace {

#ifdef TOVMIRA_CAN_REFUSE_UNNAMED_FILES

#ifdef __x86_64__
constexpr __u32 kArchitecture = AUDIT_ARCH_X86_64;
#else
constexpr __u32 kArchitecture = AUDIT_ARCH_AARCH64;
#endif
// The bit of O_TMPFILE that is its own; O_TMPFILE also holds O_DIRECTORY.
constexpr __u32 kUnnamedBit = 020000000;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr int kFlagsWord = 0;
#else
constexpr int kFlagsWord = 4;
#endif

// From here on this process opens no unnamed temporary file: openat with
// O_TMPFILE fails with EOPNOTSUPP, as on a FAT stick or a network share. A
// seccomp filter does it, so no root and no other file system is needed; it
// holds until the process ends.
bool RefuseUnnamedFiles() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2]) + kFlagsWord),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamedBit, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Runs `scenario` in a child process, there without unnamed temporary files when
// `unnamedFiles` is false, and gives what it found wrong (empty when nothing).
// The child's own limits (a file size limit, the filter) end with it.
QString InChildProcess(bool unnamedFiles, const QString& folder,
                       const std::function<QString()>& scenario) {
    int pipe[2];
    if (::pipe(pipe) != 0) return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        QString found;
        if (!unnamedFiles) {
            const int probe =
                ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
            if (!RefuseUnnamedFiles())
                found = QStringLiteral("the filter could not be set");
            else if (::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600) >=
                         0 ||
                     errno != EOPNOTSUPP)
                found = QStringLiteral("unnamed files are still made");
            else if (probe < 0)
                found = QStringLiteral("this file system never had unnamed files");
        }
        if (found.isEmpty()) found = scenario();
        const QByteArray bytes = found.toUtf8();
        const bool sent = ::write(pipe[1], bytes.constData(), bytes.size()) == bytes.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        return QStringLiteral("no child process");
    }
    QByteArray said;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        said.append(buffer, got);
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child process ended with status %1: %2")
            .arg(status)
            .arg(QString::fromUtf8(said));
    return QString::fromUtf8(said);
}

#endif

// The files of the folder whose names end in .part.
QStringList PartFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.part")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

QString Expect(bool holds, const QString& what) {
    return holds ? QString() : what + QStringLiteral("; ");
}

// Opens the replacement and writes the new content; what went wrong, if anything.
QString OpenAndWrite(FileReplacement& replacement) {
    const bool written = replacement.Open() && replacement.Write("new content");
    return Expect(written, QStringLiteral("not written: ") + replacement.Error());
}

}  // namespace

#ifdef TOVMIRA_CAN_REFUSE_UNNAMED_FILES

// Where unnamed temporary files exist the content has no name until it is
// complete; elsewhere (a FAT stick, a network share) it goes to a named .part
// file beside the target. Either way a replacement that is written, cancelled,
// dropped unfinished or failed leaves only the target, holding the new content or
// the old, and never a .part file the file panel would list beside the books.
TEST(FileReplacementWithoutUnnamedFiles, LeavesNoPartFileWhateverHappens) {
    struct Case {
        const char* name;
        // Works on the replacement of `target` and says what it found wrong.
        std::function<QString(const QString& target)> act;
        QByteArray content;  // what the target holds afterwards
    };
    const auto written = [](const QString& target) {
        FileReplacement replacement(target);
        QString found = OpenAndWrite(replacement);
        const bool committed = replacement.Commit();
        found += Expect(committed, QStringLiteral("not committed: ") + replacement.Error());
        return found;
    };
    const auto cancelled = [](const QString& target) {
        FileReplacement replacement(target);
        QString found = OpenAndWrite(replacement);
        replacement.Cancel();
        return found;
    };
    const auto dropped = [](const QString& target) {
        FileReplacement replacement(target);
        return OpenAndWrite(replacement);
    };
    const auto diskFull = [](const QString& target) {
        FileReplacement replacement(target);
        QString found = Expect(replacement.Open(), QStringLiteral("not opened"));
        // Room for 4 bytes: the write or the flush at the commit fails.
        const test::FileSizeLimit limit(4);
        replacement.Write("new content");
        found += Expect(!replacement.Commit(), QStringLiteral("committed on a full disk"));
        found += Expect(replacement.Error() == QString::fromLocal8Bit(std::strerror(EFBIG)),
                        QStringLiteral("the reason: ") + replacement.Error());
        return found;
    };
    const auto renameFails = [](const QString& target) {
        FileReplacement replacement(target);
        QString found = OpenAndWrite(replacement);
        // The target became a folder with a file in it: the rename cannot replace it.
        found += Expect(QFile::remove(target) && QDir().mkpath(target + QStringLiteral("/in")),
                        QStringLiteral("no folder made"));
        found += Expect(!replacement.Commit(), QStringLiteral("committed onto a folder"));
        found += Expect(!replacement.Error().isEmpty(), QStringLiteral("no reason"));
        return found;
    };
    const Case cases[] = {
        {"written", written, "new content"},
        {"cancelled", cancelled, "old content"},
        {"dropped unfinished", dropped, "old content"},
        {"disk full", diskFull, "old content"},
        {"rename fails", renameFails, {}},
    };

    for (const bool unnamedFiles : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (unnamedFiles ? "" : ", without unnamed files"));
            QTemporaryDir dir;
            const QString target = QDir(dir.path()).filePath(QStringLiteral("books"));
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write("old content"), 11);
            file.close();

            const QString found = InChildProcess(unnamedFiles, dir.path(), [&] {
                // Which way the content goes shows while it is written.
                FileReplacement probe(target + QStringLiteral(".probe"));
                QString seen = Expect(probe.Open(), QStringLiteral("probe not opened"));
                seen += Expect(PartFiles(dir.path()).size() == (unnamedFiles ? 0 : 1),
                               QStringLiteral("part files while writing: ") +
                                   PartFiles(dir.path()).join(u','));
                probe.Cancel();
                return seen + c.act(target);
            });
            EXPECT_EQ(found, QString());
            EXPECT_EQ(PartFiles(dir.path()), QStringList());
            if (!c.content.isEmpty()) {
                EXPECT_EQ(test::ReadBytes(target), c.content);
                EXPECT_EQ(QDir(dir.path())
                              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                         QDir::System),
                          QStringList{QStringLiteral("books")});
            } else {
                EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                          QStringList{QStringLiteral("in")});
            }
        }
    }
}

#endif
