#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "support/program_run.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

const QString kFile = test::FixturePath(QStringLiteral("views_small.dat"));

QString Reason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// Runs upgrade onto OUT, which must be refused: exit 1, one line naming OUT and
// saying why, and OUT left as it was.
void ExpectRefused(const QString& out, const QString& reason) {
    struct stat before {};
    ASSERT_EQ(lstat(QFile::encodeName(out), &before), 0);
    const test::ProgramRun run = test::RunCli({"upgrade", kFile, out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("tovmira-cli: %1: %2\n").arg(out, reason));
    struct stat after {};
    ASSERT_EQ(lstat(QFile::encodeName(out), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

const QString kNotRegular = QStringLiteral("通常のファイルではないため置き換えません");

}  // namespace

// A file of an older layout is written in the current one, exactly as kept in the
// fixture beside it; a file of the current layout comes out as it went in. The
// expected files were made once by this command and checked by hand against the
// layout of the data file (see the comment in make_fixtures.py), so a change of
// the reader, the writer or the conversion of old slots shows here.
TEST(CliUpgrade, WritesOlderLayoutsAsTheFixtureKeepsThem) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    for (const char* name : {"legacy_no_version", "legacy_ver503"}) {
        SCOPED_TRACE(name);
        const QString input = test::FixturePath(QString::fromLatin1(name) + ".dat");
        const QString expected = test::FixturePath(QString::fromLatin1(name) + ".upgraded.dat");
        const QString out = folder.filePath(QString::fromLatin1(name));
        const test::ProgramRun upgrade = test::RunCli({"upgrade", input, out});
        EXPECT_EQ(upgrade.exitCode, 0) << upgrade.err.toStdString();
        EXPECT_EQ(test::ReadBytes(out), test::ReadBytes(expected));

        const QString again = out + QStringLiteral(".again");
        EXPECT_EQ(test::RunCli({"upgrade", expected, again}).exitCode, 0);
        EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(expected));
    }
}

// OUT that is not a regular file is refused: it stays as it was and one line
// names it and says why.
TEST(CliUpgrade, UpgradeRefusesAnOutThatIsNoRegularFile) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    struct Case {
        const char* name;
        std::function<bool(const QString& out)> make;
    };
    const Case cases[] = {
        {"fifo", [](const QString& out) { return mkfifo(QFile::encodeName(out), 0600) == 0; }},
        {"folder", [](const QString& out) { return QDir().mkdir(out); }},
        {"own link to a fifo",
         [&folder](const QString& out) {
             const QString fifo = folder.filePath(QStringLiteral("fifo-behind-link"));
             return mkfifo(QFile::encodeName(fifo), 0600) == 0 && QFile::link(fifo, out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(c.make(out));
        ExpectRefused(out, kNotRegular);
    }
}

TEST(CliUpgrade, UpgradeRefusesAnOutThatIsADevice) {
    QTemporaryDir dir;
    const QString out = QDir(dir.path()).filePath(QStringLiteral("device"));
    // A device like /dev/null.
    if (mknod(QFile::encodeName(out), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "only the superuser can make a device: " << std::strerror(errno);
    ExpectRefused(out, kNotRegular);
}

// A link that another user planted where OUT is named is how someone else would
// turn the write onto a file of their choosing: it is not followed.
TEST(CliUpgrade, UpgradeRefusesAnotherUsersLink) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString victim = folder.filePath(QStringLiteral("victim"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not to be replaced");
    file.close();
    const QString out = folder.filePath(QStringLiteral("another user's link"));
    ASSERT_TRUE(QFile::link(victim, out));
    if (geteuid() != 0 || lchown(QFile::encodeName(out), 65534, 65534) != 0)
        GTEST_SKIP() << "only the superuser can give a link to another user";
    ExpectRefused(
        out, QStringLiteral("ほかのユーザーのシンボリックリンクのため、その先へは書き込みません"));
    EXPECT_EQ(test::ReadBytes(victim), QByteArray("not to be replaced"));
}

// A regular OUT, or one the user's own link leads to, is replaced and keeps its
// permissions; the link stays a link.
TEST(CliUpgrade, UpgradeKeepsThePermissionsOfAnExistingOut) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString out = folder.filePath(QStringLiteral("out"));
    const QString link = folder.filePath(QStringLiteral("link"));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(chmod(QFile::encodeName(out), 0640), 0);
    ASSERT_TRUE(QFile::link(out, link));

    for (const QString& target : {out, link}) {
        const test::ProgramRun run = test::RunCli({"upgrade", kFile, target});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(out), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        EXPECT_EQ(test::ReadBytes(out), test::ReadBytes(kFile));
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// A disk with room for only a part of OUT: exit 1, the reason in words, the old
// file whole.
TEST(CliUpgrade, UpgradeOntoAFullDiskKeepsTheOldOutAndSaysWhy) {
    QTemporaryDir dir;
    const QString out = QDir(dir.path()).filePath(QStringLiteral("out"));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the old books");
    file.close();
    test::RunOptions options;
    options.prepare = [](QProcess& process) {
        process.setChildProcessModifier([] { test::LimitFileSizeOfThisProcess(512); });
    };
    const test::ProgramRun run = test::RunCli({"upgrade", kFile, out}, options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("tovmira-cli: %1: %2\n").arg(out, Reason(EFBIG)));
    EXPECT_EQ(test::ReadBytes(out), QByteArray("the old books"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
