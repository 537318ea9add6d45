// The keeper of the files beside the books: a bounded read that names what it
// could not take, and a write that never puts a file read in part back in part.
#include "storage/companion_keeper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/test_support.h"

using namespace tovmira;

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(9, 30, 5));

// A kind of file whose lines are "key=value"; any other line is damage.
const KeptKind& KeyValueKind() {
    static const KeptKind kind{
        QStringLiteral("テストの設定"), 1024, [](QStringView text) {
            LineFindings findings;
            qsizetype number = 0;
            for (QStringView line : text.split(u'\n')) {
                ++number;
                if (line.isEmpty()) continue;
                if (line.contains(u'='))
                    findings.recognised = true;
                else
                    findings.damaged.push_back({number, line.toString(), {}});
            }
            return findings;
        }};
    return kind;
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(CompanionKeeper, ReadsWholeNamesDamagedLinesAndRefusesWhatIsNoFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.txt"));

    EXPECT_EQ(ReadKeptText(path, KeyValueKind()).read.state, KeptState::Missing);

    // A byte order mark is dropped; a line that is not UTF-8 is named by its number
    // and handed on as a lone U+FFFD, so that the parser's line numbers stay the
    // file's and the parser takes nothing from it.
    Put(path, QByteArray("\xEF\xBB\xBF"
                         "a=1\nb=\x82\xa0\nc=3\n"));
    const KeptText text = ReadKeptText(path, KeyValueKind());
    EXPECT_EQ(text.text, QStringLiteral("a=1\n\uFFFD\nc=3\n"));
    const KeptRead read = CheckKeptText(text, KeyValueKind());
    EXPECT_EQ(read.state, KeptState::Partial);
    ASSERT_EQ(read.damaged.size(), 1);
    EXPECT_EQ(read.damaged[0].number, 2);
    EXPECT_TRUE(read.damaged[0].reason.contains(u"UTF-8"));

    Put(path, "a=1\nb=2\n");
    EXPECT_EQ(CheckKeptText(ReadKeptText(path, KeyValueKind()), KeyValueKind()).state,
              KeptState::Whole);

    // Larger than the kind allows, a folder, a link to a readable file: nothing is
    // read, and the reason says why.
    struct Case {
        const char* what;
        std::function<QString()> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"too large",
         [&] {
             const QString p = dir.filePath(QStringLiteral("large.txt"));
             Put(p, QByteArray(2000, 'a'));
             return p;
         },
         "大きすぎます"},
        {"a folder",
         [&] {
             const QString p = dir.filePath(QStringLiteral("folder"));
             QDir().mkpath(p);
             return p;
         },
         "通常のファイルではありません"},
        {"a link",
         [&] {
             const QString p = dir.filePath(QStringLiteral("link.txt"));
             QFile::link(path, p);
             return p;
         },
         "シンボリックリンク"},
    };
    for (const Case& c : cases) {
        const KeptText unread = ReadKeptText(c.make(), KeyValueKind());
        EXPECT_EQ(unread.read.state, KeptState::Unreadable) << c.what;
        EXPECT_TRUE(unread.read.error.contains(QString::fromUtf8(c.reason)))
            << c.what << ": " << unread.read.error.toStdString();
        EXPECT_TRUE(unread.text.isEmpty()) << c.what;
    }
}

// Forty thousand damaged lines are told as twenty and a count; the lines of a file
// that read as nothing of its kind are not quoted.
TEST(CompanionKeeper, ATellingListsTwentyLinesThenTheCountAndQuotesOnlyItsOwnKind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.txt"));
    QByteArray bytes = "a=1\n";
    for (int i = 0; i < 40000; ++i) bytes += "secret line\n";
    KeptKind kind = KeyValueKind();
    kind.limit = 1 << 20;
    Put(path, bytes);
    const KeptRead read = CheckKeptText(ReadKeptText(path, kind), kind);
    const QString told = read.Describe();
    EXPECT_EQ(told.count(QStringLiteral("\r\n")), 21) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("ほか 39980 行")));
    EXPECT_TRUE(told.contains(QStringLiteral("2 行目「secret line」")));

    Put(path, "root:x:0:0\ndaemon:x:1:1\n");
    const QString other = CheckKeptText(ReadKeptText(path, kind), kind).Describe();
    EXPECT_TRUE(other.contains(QStringLiteral("2 行を読み取れませんでした")));
    EXPECT_FALSE(other.contains(QStringLiteral("root"))) << other.toStdString();
}

// The keeper's contract, each case ending with the folder's files compared with
// what they must be.
TEST(CompanionKeeper, AFileReadInPartIsSetAsideBeforeItIsReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.txt"));

    // Missing and whole files are simply written.
    KeptWrite first = WriteKeptFile(path, "a=1\n", KeyValueKind(), kNow);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_TRUE(first.notice.isEmpty());
    KeptWrite second = WriteKeptFile(path, "a=2\n", KeyValueKind(), kNow);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(test::ReadBytes(path), QByteArray("a=2\n"));
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{u"settings.txt"_qs});

    // Read in part: the file as it was is set aside, once, and the notice says
    // what could not be read and where the file went.
    const QByteArray damaged = "a=2\ndamaged line\nb=3\n";
    Put(path, damaged);
    KeptWrite repaired = WriteKeptFile(path, "a=2\nb=3\n", KeyValueKind(), kNow);
    ASSERT_TRUE(repaired.ok) << repaired.error.toStdString();
    const QString aside = path + QStringLiteral(".damaged-20261214-093005");
    EXPECT_EQ(repaired.setAside, aside);
    EXPECT_EQ(test::ReadBytes(aside), damaged);
    EXPECT_EQ(test::ReadBytes(path), QByteArray("a=2\nb=3\n"));
    EXPECT_TRUE(repaired.notice.contains(QStringLiteral("2 行目「damaged line」")))
        << repaired.notice.toStdString();
    EXPECT_TRUE(repaired.notice.contains(QDir::toNativeSeparators(aside)));
    KeptWrite after = WriteKeptFile(path, "a=4\n", KeyValueKind(), kNow);
    ASSERT_TRUE(after.ok);
    EXPECT_TRUE(after.notice.isEmpty());
    EXPECT_EQ(FolderEntries(dir.path()),
              (QStringList{u"settings.txt"_qs, u"settings.txt.damaged-20261214-093005"_qs}));

    // A second damaged file set aside in the same second gets a name of its own.
    Put(path, damaged);
    ASSERT_TRUE(WriteKeptFile(path, "a=5\n", KeyValueKind(), kNow).ok);
    EXPECT_EQ(test::ReadBytes(aside + QStringLiteral("-2")), damaged);
}

TEST(CompanionKeeper, AFileThatCannotBeReadIsNotReplacedUntilTheUserAgrees) {
    QTemporaryDir dir;
    // A link to a file elsewhere: neither the link nor the file it leads to changes.
    const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
    Put(target, "a=1\n");
    const QString link = dir.filePath(QStringLiteral("settings.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    const KeptWrite refused = WriteKeptFile(link, "a=9\n", KeyValueKind(), kNow);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("書き換えませんでした")))
        << refused.error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::ReadBytes(target), QByteArray("a=1\n"));

    // Without permission to read (not testable as root, who reads everything).
    if (::geteuid() != 0) {
        const QString locked = dir.filePath(QStringLiteral("locked.txt"));
        Put(locked, "a=1\nb=2\n");
        ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
        EXPECT_FALSE(WriteKeptFile(locked, "a=9\n", KeyValueKind(), kNow).ok);
        ::chmod(QFile::encodeName(locked).constData(), 0600);
        EXPECT_EQ(test::ReadBytes(locked), QByteArray("a=1\nb=2\n"));
    }

    // With the user's agreement the file is still set aside, never destroyed.
    const KeptWrite agreed = WriteKeptFile(link, "a=9\n", KeyValueKind(), kNow, true);
    ASSERT_TRUE(agreed.ok) << agreed.error.toStdString();
    EXPECT_TRUE(QFileInfo(agreed.setAside).isSymLink());
    EXPECT_EQ(test::ReadBytes(link), QByteArray("a=9\n"));
    EXPECT_EQ(test::ReadBytes(target), QByteArray("a=1\n"));
}
