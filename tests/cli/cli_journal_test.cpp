#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "platform/cp932.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

CliRun RunCli(const QStringList& arguments) {
    QProcess process;
    process.start(QDir(test::BinDir()).filePath(QStringLiteral("tovmira-cli")), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

class CliJournal : public ::testing::Test {
protected:
    void SetUp() override {
        Books books;
        books.journal.Append(journal_row::Build({QDate(2024, 4, 5),
                                                 QStringLiteral("500"),
                                                 AccountItemText(0, u"現金"),
                                                 QStringLiteral("売上"),
                                                 AccountItemText(40, u"売上高１"),
                                                 {}}));
        books.journal.Append(
            journal_row::Build({QDate(2024, 4, 6), QStringLiteral("-12.5"),
                                AccountItemText(61, u"地代家賃"), QStringLiteral("家賃 4月"),
                                AccountItemText(1, u"普通預金"), QStringLiteral("課仕10")}));
        path = QDir(dir.path()).filePath(QStringLiteral("会社A2024"));
        ASSERT_TRUE(WriteAccountingFile(path, books).ok);
    }
    QTemporaryDir dir;
    QString path;
};

const char kExpectedJournal[] =
    "日付,借方金額,借方科目,摘要,貸方科目,貸方金額\n"
    "2024/04/05,500,00現金,売上,40売上高１,500,\n"
    "2024/04/06,-12.5,61地代家賃,家賃　４月,01普通預金,-12.5,課仕10\n";

}  // namespace

TEST_F(CliJournal, PrintsTheJournalCsvInUtf8OrAsTheExportedBytes) {
    const CliRun utf8 = RunCli({QStringLiteral("journal"), path});
    EXPECT_EQ(utf8.exitCode, 0) << utf8.err.toStdString();
    EXPECT_EQ(utf8.out.toStdString(), kExpectedJournal);

    const CliRun cp932 = RunCli({QStringLiteral("journal"), path, QStringLiteral("--cp932")});
    EXPECT_EQ(cp932.exitCode, 0);
    QByteArray expected = EncodeCp932(QString::fromUtf8(kExpectedJournal));
    expected.replace("\n", "\r\n");
    EXPECT_EQ(cp932.out, expected);
}

TEST_F(CliJournal, ReadsOlderLayoutsAndUpgradesThemAsASaveWould) {
    const CliRun journal =
        RunCli({QStringLiteral("journal"), test::FixturePath("legacy_no_version.dat")});
    EXPECT_EQ(journal.exitCode, 0);
    EXPECT_TRUE(
        journal.out.contains("2019/04/01,1000,22旧科目12,借入返済,81旧科目41,1000,課仕 8\n"));

    const QString out = QDir(dir.path()).filePath(QStringLiteral("upgraded"));
    const CliRun upgrade =
        RunCli({QStringLiteral("upgrade"), test::FixturePath("legacy_ver503.dat"), out});
    EXPECT_EQ(upgrade.exitCode, 0) << upgrade.err.toStdString();
    Books books;
    ReadOptions options;
    options.chartFolder = test::BinDir();
    ASSERT_TRUE(ReadAccountingFile(test::FixturePath("legacy_ver503.dat"), books, options).ok);
    EXPECT_EQ(test::ReadBytes(out), AccountingFileBytes(books));
    // Upgrading a current-layout file changes nothing.
    const QString again = QDir(dir.path()).filePath(QStringLiteral("again"));
    EXPECT_EQ(RunCli({QStringLiteral("upgrade"), out, again}).exitCode, 0);
    EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(out));
}

TEST_F(CliJournal, UnreadableFilesAndUsageErrorsHaveTheirExitCodes) {
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("missing"));
    const CliRun unreadable = RunCli({QStringLiteral("journal"), missing});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.err.contains(missing));
    EXPECT_TRUE(unreadable.out.isEmpty());

    QFile truncated(QDir(dir.path()).filePath(QStringLiteral("truncated")));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(test::ReadBytes(path).left(400));
    truncated.close();
    const CliRun early = RunCli({QStringLiteral("journal"), truncated.fileName()});
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_TRUE(early.err.contains(QStringLiteral("行目"))) << early.err.toStdString();

    const QStringList usageErrors[] = {
        {},
        {QStringLiteral("nonsense")},
        {QStringLiteral("journal")},
        {QStringLiteral("journal"), path, QStringLiteral("extra")},
        {QStringLiteral("journal"), path, QStringLiteral("--bogus")},
        {QStringLiteral("journal"), path, QStringLiteral("--charts")},
        {QStringLiteral("upgrade"), path},
    };
    for (const QStringList& arguments : usageErrors) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage:")));
    }
}

TEST_F(CliJournal, ChartFolderOptionIsWhereCurrentLayoutCharts) {
    QTemporaryDir empty;
    const CliRun run =
        RunCli({QStringLiteral("journal"), path, QStringLiteral("--charts"), empty.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("kamo000.dat")));
}
