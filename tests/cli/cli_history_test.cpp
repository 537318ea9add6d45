#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "history/history_file.h"
#include "platform/cp932.h"
#include "storage/accounting_file_writer.h"
#include "storage/companion_files.h"
#include "support/program_run.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

class CliHistory : public ::testing::Test {
protected:
    void SetUp() override {
        locations.dataFolder = dir.path();
        history = CompanionFilePath(locations, kName, CompanionFile::History);
        ASSERT_TRUE(WriteAccountingFile(books, Books()).ok);
        ASSERT_TRUE(CreateCompanionFolder(locations, kName));
    }
    const QString kName = QStringLiteral("帳簿2024");
    QTemporaryDir dir;
    Locations locations;
    QString books = QDir(dir.path()).filePath(kName);
    QString history;
};

}  // namespace

TEST_F(CliHistory, PrintsTheChangesNewestFirstAsTheExportDoes) {
    const QDateTime saved(QDate(2024, 6, 15), QTime(10, 0));
    QList<ChangeRecord> records(2);
    records[0] = {saved, saved, ChangeKind::Opened, ChangeCause::Action, 0, 0, {}, {"行,一"}};
    records[1] = {saved.addSecs(60),
                  saved.addSecs(30),
                  ChangeKind::Corrected,
                  ChangeCause::Undo,
                  1,
                  3,
                  {"旧"},
                  {"新"}};
    ASSERT_TRUE(StartHistory(history, records).ok);

    const test::ProgramRun run = test::RunCli({"history", books});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.out),
              QStringLiteral("保存日時,変更日時,種類,行,変更前,変更後\n"
                             "2024/06/15 10:01:00,2024/06/15 10:00:30,修正（元に戻す）,1→3,旧,新\n"
                             "2024/06/15 10:00:00,2024/06/15 10:00:00,記録開始,,,\"行,一\"\n"));
    const test::ProgramRun cp932 = test::RunCli({"history", books, "--cp932"});
    EXPECT_EQ(DecodeCp932(cp932.out), QString::fromUtf8(run.out).replace(u'\n', "\r\n"));
}

TEST_F(CliHistory, MissingAndDamagedHistories) {
    test::ProgramRun run = test::RunCli({"history", books});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out),
              QStringLiteral("保存日時,変更日時,種類,行,変更前,変更後\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("修正履歴はまだありません")));

    QFile file(history);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("broken");
    file.close();
    run = test::RunCli({"history", books});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("修正履歴が壊れています")));
    EXPECT_EQ(QString::fromUtf8(run.out),
              QStringLiteral("保存日時,変更日時,種類,行,変更前,変更後\n"
                             ",,読めない行,1,1 行目: 最後の行が途中で終わっています,\n"));
    EXPECT_EQ(test::ReadBytes(history), "broken");  // left as it was

    // Not a file at all: nothing of it can be listed but the header, and the status
    // is that of a report made without its file.
    ASSERT_TRUE(QFile::remove(history));
    ASSERT_TRUE(QDir().mkpath(history));
    run = test::RunCli({"history", books});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, QStringLiteral("保存日時,変更日時,種類,行,変更前,変更後\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("修正履歴を読めません")));

    EXPECT_EQ(test::RunCli({"history", books + "-none"}).exitCode, 1);
}

// One damaged byte costs one change: the others are listed, the damaged lines are
// marked in their place, and the exit status and one line on stderr say so.
TEST_F(CliHistory, ADamagedHistoryListsWhatCanBeRead) {
    const QDateTime saved(QDate(2024, 6, 15), QTime(10, 0));
    QList<ChangeRecord> records;
    for (int i = 1; i <= 3; ++i)
        records.append({saved.addSecs(60 * i),
                        saved.addSecs(60 * i - 30),
                        ChangeKind::Posted,
                        ChangeCause::Action,
                        i,
                        0,
                        {},
                        {QStringLiteral("行%1").arg(i)}});
    ASSERT_TRUE(StartHistory(history, records).ok);
    QByteArray bytes = test::ReadBytes(history);
    const qsizetype at = bytes.indexOf(QStringLiteral("新 行2").toUtf8());
    ASSERT_GT(at, 0);
    bytes[at + 4] = char(0xff);  // one byte of the row, no longer UTF-8
    QFile file(history);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    const qsizetype line = bytes.left(at).count('\n') + 1;

    const test::ProgramRun run = test::RunCli({"history", books});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(
        QString::fromUtf8(run.out),
        QStringLiteral("保存日時,変更日時,種類,行,変更前,変更後\n"
                       "2024/06/15 10:03:00,2024/06/15 10:02:30,記帳,3,,行3\n"
                       ",,読めない行,%1～%2,%2 行目: UTF-8 の文字として読めないバイトがあります,\n"
                       "2024/06/15 10:01:00,2024/06/15 10:00:30,記帳,1,,行1\n")
            .arg(line - 1)
            .arg(line));
    EXPECT_EQ(run.err,
              QStringLiteral("tovmira-cli: %1: 修正履歴が壊れています（読めた変更 2 件）: "
                             "%2～%3 行目（%3 行目: UTF-8 の文字として読めないバイトがあります）\n")
                  .arg(history)
                  .arg(line - 1)
                  .arg(line));
    EXPECT_EQ(test::ReadBytes(history), bytes);
}
