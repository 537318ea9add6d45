#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "model/app_state.h"
#include "model/export_csv.h"
#include "platform/cp932.h"
#include "platform/document_opener.h"
#include "storage/accounting_file_writer.h"
#include "support/books_setup.h"
#include "support/fixed_date_system.h"
#include "support/program_run.h"
#include "support/test_locations.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

const QString kFile = test::FixturePath(QStringLiteral("views_small.dat"));

// Books whose rows hold what a CSV file and CP932 make hard: a comma and a double
// quote to be quoted, a half-width space widened, characters whose CP932 code
// differs from plain Shift_JIS (～ 0x8160, － 0x817C, ￢ 0x81CA), the NEC and IBM
// extensions (①, ㈱, 髙) and the yen sign's full-width form.
Books TrickyBooks() {
    Books books;
    books.chart.accounts[0].opening = QStringLiteral("1000");
    const struct {
        QDate date;
        const char* amount;
        int debit;
        const char16_t* description;
        int credit;
        const char16_t* code;
    } rows[] = {
        {QDate(2024, 4, 5), "500", 0, u"売上", 40, u""},
        {QDate(2024, 4, 6), "-12.5", 61, u"家賃 4月", 1, u"課仕10"},
        {QDate(2024, 4, 7), "33000", 0, u"品代,送料\"特\"", 40, u"課売10"},
        {QDate(2024, 5, 1), "1200", 61, u"㈱髙島～①－￢￥", 0, u"課仕 8"},
        {QDate(2024, 5, 20), "80", 0, u"戻し", 61, u""},
    };
    const AccountChart chart = AccountChart::BuiltIn();
    for (const auto& r : rows)
        books.journal.Append(
            journal_row::Build({r.date, QString::fromLatin1(r.amount),
                                AccountItemText(r.debit, chart.accounts[r.debit].name),
                                QString::fromUtf16(r.description),
                                AccountItemText(r.credit, chart.accounts[r.credit].name),
                                QString::fromUtf16(r.code)}));
    return books;
}

// Answers every question Yes.
class YesToAll : public Dialogs {
public:
    MessageAnswer ShowMessage(const Message& message) override {
        shown << message.text;
        return MessageAnswer::Yes;
    }
    QString AskText(const QString&, const QString&, const QString&) override { return {}; }
    QStringList shown;
};

class NoOpener : public DocumentOpener {
public:
    bool OpenDocument(const QString&) override { return true; }
};

QString Tax(const QStringList& totals) {
    const QStringList names = {"2,課税売上高,10%,",
                               "12,課税売上高,8%,",
                               "6,売上対価の返還等の金額,10%,",
                               "16,売上対価の返還等の金額,8%,",
                               "1,課税仕入の金額,10%,",
                               "11,課税仕入の金額,8%,",
                               "5,仕入対価の返還等の金額,10%,",
                               "15,仕入対価の返還等の金額,8%,",
                               "7,貸倒処理した金額,10%,",
                               "17,貸倒処理した金額,8%,",
                               "3,非課税売上高,,",
                               "4,免税売上高,,"};
    QString text = QStringLiteral("番号,名称,税率,金額\n");
    for (int i = 0; i < 12; ++i) text += names[i] + totals[i] + u'\n';
    return text;
}

QString TaxRow(QDate date, const char* amount, int debit, int credit, const QString& code) {
    const AccountChart chart = AccountChart::BuiltIn();
    return journal_row::Build(
        {date, QString::fromLatin1(amount), AccountItemText(debit, chart.accounts[debit].name),
         QStringLiteral("テスト"), AccountItemText(credit, chart.accounts[credit].name), code});
}

}  // namespace

TEST(CliReports, JournalIsPrintedAsTheCsvExportInUtf8) {
    QTemporaryDir dir;
    Books books;
    books.journal.Append(journal_row::Build({QDate(2024, 4, 5),
                                             QStringLiteral("500"),
                                             AccountItemText(0, u"現金"),
                                             QStringLiteral("売上"),
                                             AccountItemText(40, u"売上高１"),
                                             {}}));
    books.journal.Append(journal_row::Build(
        {QDate(2024, 4, 6), QStringLiteral("-12.5"), AccountItemText(61, u"地代家賃"),
         QStringLiteral("家賃 4月"), AccountItemText(1, u"普通預金"), QStringLiteral("課仕10")}));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("会社A2024"));
    ASSERT_TRUE(WriteAccountingFile(path, books).ok);
    const test::ProgramRun run = test::RunCli({"journal", path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(),
              "日付,借方金額,借方科目,摘要,貸方科目,貸方金額\n"
              "2024/04/05,500,00現金,売上,40売上高１,500,\n"
              "2024/04/06,-12.5,61地代家賃,家賃　４月,01普通預金,-12.5,課仕10\n");
}

TEST(CliReports, LedgerPrintsTheLedgerOfTheWholeJournal) {
    const QByteArray expected =
        "日付,相手科目,摘要,借方金額,貸方金額,残高\n"
        ",,前期より繰越,,,5000\n"
        "2024/04/01,40売上高１,売上,1000,0,6000\n"
        "2024/05/01,61地代家賃,家賃,0,300,5700\n"
        "2024/04/10,40売上高１,追加売上,200.5,0,5900.5\n";
    for (const char* slot : {"0", "00"}) {
        const test::ProgramRun run = test::RunCli({"ledger", kFile, slot});
        EXPECT_EQ(run.exitCode, 0) << slot << run.err.toStdString();
        EXPECT_EQ(run.out, expected) << slot;
    }
}

TEST(CliReports, TrialRunsUpToTheLastRowUnlessToIsGiven) {
    struct Case {
        QStringList options;
        QStringList records;
    };
    // The last row is dated before the rent of 2024/05/01.
    const Case cases[] = {
        {{}, {"00現金,5000,1200.5,,6200.5", "61地代家賃,,,,0", "■当期純損益,,,1200.5,1200.5"}},
        {{"--to", "2024/05/01"}, {"00現金,5000,1200.5,300,5900.5", "61地代家賃,,300,,300"}},
        {{"--to", "2024/03/31"}, {"00現金,5000,,,5000", "〇前期繰越利益,100,0,0,100"}},
    };
    for (const Case& c : cases) {
        const test::ProgramRun run = test::RunCli(QStringList{"trial", kFile} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
        EXPECT_EQ(lines.first(), QStringLiteral("勘定科目,前期繰越,借方金額,貸方金額,当期残高"));
        for (const QString& record : c.records)
            EXPECT_TRUE(lines.contains(record))
                << c.options.join(' ').toStdString() << " " << record.toStdString();
    }
}

TEST(CliReports, TaxPrintsTheTwelveFiguresUpToThePeriodEnd) {
    QTemporaryDir dir;
    Books books;
    books.journal.Append(TaxRow(QDate(2024, 4, 1), "11000", 0, 40, QStringLiteral("課売10")));
    books.journal.Append(TaxRow(QDate(2024, 4, 2), "540.5", 72, 0, QStringLiteral("課仕 8")));
    books.journal.Append(TaxRow(QDate(2024, 4, 2), "-40", 72, 0, QStringLiteral("課仕")));
    books.journal.Append(TaxRow(QDate(2024, 4, 3), "300", 0, 46, QStringLiteral("非売")));
    books.journal.Append(TaxRow(QDate(2024, 5, 10), "2200", 40, 0, QStringLiteral("返売10")));
    const QString file = dir.filePath(QStringLiteral("books.dat"));
    ASSERT_TRUE(WriteAccountingFile(file, books).ok);
    const QString empty = dir.filePath(QStringLiteral("empty.dat"));
    ASSERT_TRUE(WriteAccountingFile(empty, Books()).ok);

    struct Case {
        QStringList arguments;
        QStringList totals;
    };
    const Case cases[] = {
        // Without --to the period ends with the last row's date.
        {{"tax", file}, {"11000", "0", "2200", "0", "0", "500.5", "0", "0", "0", "0", "300", "0"}},
        {{"tax", file, "--to", "2024/04/02"},
         {"11000", "0", "0", "0", "0", "500.5", "0", "0", "0", "0", "0", "0"}},
        {{"tax", empty}, QStringList(12, QStringLiteral("0"))},
    };
    for (const Case& c : cases) {
        const test::ProgramRun run = test::RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.out), Tax(c.totals))
            << c.arguments.join(u' ').toStdString();
    }
}

// With --cp932 the tool prints the very bytes of the file that the CSV button of
// the window writes to the desktop for the same screen: the file is made by the
// application model's export, not by the tool's encoder.
TEST(CliReports, Cp932OutputIsTheFileTheCsvExportWrites) {
    QTemporaryDir root;
    const QDir folder(root.path());
    const Locations locations = test::LocationsIn(root.path());
    const QString name = QStringLiteral("山田商店2024");
    const QString path = QDir(locations.dataFolder).filePath(name);
    ASSERT_TRUE(WriteAccountingFile(path, TrickyBooks()).ok);

    YesToAll dialogs;
    test::FixedDateSystem system;
    AppState state(dialogs, system, test::BinDir());
    state.document().setLocations(locations);
    test::SetModifiedState(state, kSaved);
    state.files().OpenFromFilePanel(name);
    ASSERT_EQ(state.document().fileName(), name);
    ASSERT_EQ(state.books().journal.Count(), 5);
    FolderInputs folders;
    folders.desktopFolder = folder.filePath(QStringLiteral("Desktop"));
    NoOpener opener;

    struct Case {
        const char* what;
        QStringList arguments;
        std::function<void()> showScreen;
    };
    const Case cases[] = {
        {"journal", {"journal", path}, [&] { state.screens().SelectScreen(Screen::Journal); }},
        {"ledger of cash",
         {"ledger", path, "0"},
         [&] {
             state.screens().SelectScreen(Screen::Ledger);
             state.screens().SelectLedgerItem(state.entryPanel().ItemOfSlotText(u"0"));
         }},
        {"ledger of rent",
         {"ledger", path, "61"},
         [&] {
             state.screens().SelectScreen(Screen::Ledger);
             state.screens().SelectLedgerItem(state.entryPanel().ItemOfSlotText(u"61"));
         }},
        {"trial balance",
         {"trial", path},
         [&] { state.screens().SelectScreen(Screen::TrialBalance); }},
        {"trial balance to a date",
         {"trial", path, "--to", "2024/05/01"},
         [&] {
             state.screens().SelectScreen(Screen::TrialBalance);
             state.screens().SetPeriodEnd(QStringLiteral("2024/05/01"));
             state.screens().ComputeTotals();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.showScreen();
        QDir(folders.desktopFolder).removeRecursively();
        ExportCsv(state, opener, folders);
        const QStringList written = QDir(folders.desktopFolder).entryList(QDir::Files);
        ASSERT_EQ(written.size(), 1) << dialogs.shown.join(u'\n').toStdString();
        const QByteArray exported =
            test::ReadBytes(QDir(folders.desktopFolder).filePath(written.first()));
        ASSERT_FALSE(exported.isEmpty());

        const test::ProgramRun run = test::RunCli(c.arguments + QStringList{"--cp932"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, exported) << "the tool:\n"
                                     << DecodeCp932(run.out).toStdString() << "the file:\n"
                                     << DecodeCp932(exported).toStdString();
    }
    // Every character reached the files; none was written as "？".
    for (const QString& text : dialogs.shown)
        EXPECT_FALSE(text.contains(u"書けない文字")) << text.toStdString();
}

// Older layouts are read as the application reads them.
TEST(CliReports, ReadsOlderLayouts) {
    const test::ProgramRun journal =
        test::RunCli({"journal", test::FixturePath("legacy_no_version.dat")});
    EXPECT_EQ(journal.exitCode, 0);
    EXPECT_TRUE(
        journal.out.contains("2019/04/01,1000,22旧科目12,借入返済,81旧科目41,1000,課仕 8\n"));
}
