#include "model/export_csv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "model/output_fixture.h"
#include "platform/cp932.h"
#include "support/books_setup.h"

using namespace tovmira;
using namespace tovmira::output_test;

namespace {

const QString kTitle = QStringLiteral("エクスポート");
const QString kJournalTitle = QStringLiteral("【　仕　訳　日　記　帳　】");

Message Question(const QString& screenTitle, bool exists) {
    QString text =
        QStringLiteral("デスクトップに ") + screenTitle + QStringLiteral(" をCSV形式で出力します");
    if (exists)
        text += QStringLiteral("\r\nすでに ") + screenTitle +
                QStringLiteral(" は出力されています。上書きしますか？");
    return {text, MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes, kTitle};
}

QByteArray Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += EncodeCp932(line) + "\r\n";
    return bytes;
}

class ExportCsvTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        folders.desktopFolder = desktop.path();
        QObject::connect(&state, &AppState::noticeRequested,
                         [this](const QString& text) { notices << text; });
    }
    void Export() { ExportCsv(state, opener, folders); }
    QString OnDesktop(const QString& name) const { return QDir(desktop.path()).filePath(name); }

    QTemporaryDir desktop;
    FolderInputs folders;
    RecordingOpener opener;
    QStringList notices;
};

}  // namespace

TEST_F(ExportCsvTest, JournalGoesToTheDesktopInCp932AndOverwritingIsAskedFirst) {
    SetRows({test::Row(QStringLiteral("2024/04/05"), QStringLiteral("500"), 0, 40,
                       QStringLiteral("売上")),
             test::Row(QStringLiteral("2024/04/06"), QStringLiteral("1080"), 0, 40,
                       QStringLiteral("売上"), QStringLiteral("課売10"))});
    const QString path = OnDesktop(QStringLiteral("会社A2024-仕訳日記帳.csv"));
    const QByteArray expected =
        Lines({QStringLiteral("日付,借方金額,借方科目,摘要,貸方科目,貸方金額"),
               QStringLiteral("2024/04/05,500,00現金,売上,40売上高１,500,"),
               QStringLiteral("2024/04/06,1080,00現金,売上,40売上高１,1080,課売10")});

    dialogs.Expect(Question(kJournalTitle, false), MessageAnswer::Yes);
    Export();
    EXPECT_EQ(test::ReadBytes(path), expected);
    EXPECT_EQ(opener.opened, QStringList{path});
    EXPECT_EQ(notices, QStringList{QDir::toNativeSeparators(path) + u" に書き出しました"_qs});

    // Asked again with the second line; No keeps the earlier file and opens nothing.
    SetRows({});
    dialogs.Expect(Question(kJournalTitle, true), MessageAnswer::No);
    Export();
    EXPECT_EQ(test::ReadBytes(path), expected);
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(notices.size(), 1);

    dialogs.Expect(Question(kJournalTitle, true), MessageAnswer::Yes);
    Export();
    EXPECT_EQ(test::ReadBytes(path),
              Lines({QStringLiteral("日付,借方金額,借方科目,摘要,貸方科目,貸方金額")}));
    EXPECT_EQ(QDir(desktop.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ExportCsvTest, EachLedgerAccountHasItsOwnFileAndTheTrialBalanceItsFigures) {
    test::EditBooks(state,
                    [&](Books& books) { books.chart.accounts[0].opening = QStringLiteral("800"); });
    SetRows({test::Row(QStringLiteral("2024/04/05"), QStringLiteral("500"), 0, 40,
                       QStringLiteral("売上"))});
    state.screens().SelectScreen(Screen::Ledger);
    const QString title = QStringLiteral("【　総　勘　定　元　帳　】");
    dialogs.Expect(Question(title, false), MessageAnswer::Yes);
    Export();
    const QByteArray cash =
        test::ReadBytes(OnDesktop(QStringLiteral("会社A2024-総勘定元帳00現金.csv")));
    EXPECT_TRUE(cash.startsWith(Lines({QStringLiteral("日付,相手科目,摘要,借方金額,貸方金額,残高"),
                                       QStringLiteral(",,前期より繰越,,,800"),
                                       QStringLiteral("2024/04/05,40売上高１,売上,500,0,1300")})));

    state.screens().SelectLedgerItem(40);
    dialogs.Expect(Question(title, false), MessageAnswer::Yes);
    Export();
    EXPECT_TRUE(QFile::exists(OnDesktop(QStringLiteral("会社A2024-総勘定元帳40売上高１.csv"))));

    state.screens().SelectScreen(Screen::TrialBalance);
    dialogs.Expect(Question(QStringLiteral("【　　試　　算　　表　　】"), false),
                   MessageAnswer::Yes);
    Export();
    const QByteArray trial = test::ReadBytes(OnDesktop(QStringLiteral("会社A2024-試算表.csv")));
    EXPECT_TRUE(
        trial.startsWith(Lines({QStringLiteral("勘定科目,前期繰越,借方金額,貸方金額,当期残高"),
                                QStringLiteral("00現金,800,500,,1300")})));
    EXPECT_EQ(opener.opened.size(), 3);
}

TEST_F(ExportCsvTest, FileNamesNeverLeaveTheDesktop) {
    EXPECT_EQ(CsvFileName(QStringLiteral("../a/b"), 0, {}),
              QStringLiteral("．．／ａ／ｂ-仕訳日記帳.csv"));
    EXPECT_EQ(CsvFileName(QStringLiteral("会社A2024"), 1, QStringLiteral("00現金　　　　　　　　")),
              QStringLiteral("会社A2024-総勘定元帳00現金.csv"));
}

TEST_F(ExportCsvTest, AFileThatCannotBeWrittenIsToldAndNothingPartialIsLeft) {
    SetRows(DailyRows(3));
    const QString path = OnDesktop(QStringLiteral("会社A2024-仕訳日記帳.csv"));

    // Something else holds the name: a folder.
    ASSERT_TRUE(QDir().mkpath(path));
    dialogs.Expect(Question(kJournalTitle, true), MessageAnswer::Yes);
    dialogs.ExpectStartingWith(
        Box(QDir::toNativeSeparators(path) + QStringLiteral(" を書き出せませんでした\r\n"),
            MessageIcon::Critical, kTitle));
    Export();
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(notices.isEmpty());
    ASSERT_TRUE(QDir(path).removeRecursively());

    // A desktop that cannot be created.
    QFile blocker(OnDesktop(QStringLiteral("plain file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    folders.desktopFolder = OnDesktop(QStringLiteral("plain file/Desktop"));
    dialogs.Expect(Question(kJournalTitle, false), MessageAnswer::Yes);
    dialogs.ExpectStartingWith(
        Box(QDir::toNativeSeparators(folders.desktopFolder +
                                     QStringLiteral("/会社A2024-仕訳日記帳.csv")) +
                QStringLiteral(" を書き出せませんでした\r\n"),
            MessageIcon::Critical, kTitle));
    Export();
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(
        QDir(desktop.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QStringLiteral("plain file")});
}

// A desktop with room for a part of the file: the failing write is the last flush
// of a small export, or one in the middle of a big one. The earlier export stays
// whole, the reason is told and nothing is opened.
TEST_F(ExportCsvTest, AnExportOntoAFullDiskKeepsTheEarlierFileAndSaysWhy) {
    const QString path = OnDesktop(QStringLiteral("会社A2024-仕訳日記帳.csv"));
    SetRows(DailyRows(3));
    dialogs.Expect(Question(kJournalTitle, false), MessageAnswer::Yes);
    Export();
    const QByteArray earlier = test::ReadBytes(path);
    ASSERT_FALSE(earlier.isEmpty());

    struct Failure {
        const char* where;
        int rows;
        qint64 room;
    };
    for (const Failure& failure :
         {Failure{"final flush", 100, 2048}, Failure{"middle write", 50000, 1500000}}) {
        SCOPED_TRACE(failure.where);
        SetRows(DailyRows(failure.rows));
        dialogs.Expect(Question(kJournalTitle, true), MessageAnswer::Yes);
        dialogs.Expect(Box(QDir::toNativeSeparators(path) +
                               QStringLiteral(" を書き出せませんでした\r\n") +
                               QString::fromLocal8Bit(std::strerror(EFBIG)),
                           MessageIcon::Critical, kTitle));
        {
            test::FileSizeLimit limit(failure.room);
            Export();
        }
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(test::ReadBytes(path), earlier);
        EXPECT_EQ(opener.opened.size(), 1);
        EXPECT_EQ(QDir(desktop.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST_F(ExportCsvTest, UnwritableCharactersAndAMissingProgramAreTold) {
    SetRows({test::Row(QStringLiteral("2024/04/05"), QStringLiteral("500"), 0, 40,
                       QStringLiteral("売上😀"))});
    opener.opens = false;
    const QString path = OnDesktop(QStringLiteral("会社A2024-仕訳日記帳.csv"));
    dialogs.Expect(Question(kJournalTitle, false), MessageAnswer::Yes);
    dialogs.Expect(Box(QStringLiteral("ファイルに書けない文字 2 文字を「？」として書き出しました"),
                       MessageIcon::Information, kTitle));
    dialogs.Expect(
        Box(QDir::toNativeSeparators(path) +
                QStringLiteral(" を書き出しましたが、開くプログラムを起動できませんでした"),
            MessageIcon::Warning, kTitle));
    Export();
    EXPECT_TRUE(test::ReadBytes(path).contains(EncodeCp932(QStringLiteral("売上？？"))));
}
