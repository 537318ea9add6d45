#include "model/print_report.h"

#include <gtest/gtest.h>

#include "model/output_fixture.h"
#include "output/screen_texts.h"
#include "support/books_setup.h"

using namespace tovmira;
using namespace tovmira::output_test;
using Kind = PrinterOperation::Kind;

namespace {

const QString kRule = u'\t' + QString(110, u'-');
const QString kDateMessage = QStringLiteral("指定した日付が正しくありません。入力し直して下さい");

class PrintReportTest : public OutputTest {
protected:
    void Print() { PrintReport(state, form, printer, forms); }

    // The body lines of every page: what follows each page's head.
    QStringList BodyLines() const {
        QStringList body;
        for (const QStringList& page : printer.PageLines())
            body += page.size() > 11 ? page.mid(11) : page;
        return body;
    }
    int Count(Kind kind) const {
        return int(std::count_if(printer.operations.begin(), printer.operations.end(),
                                 [kind](const PrinterOperation& op) { return op.kind == kind; }));
    }
};

}  // namespace

TEST_F(PrintReportTest, JournalPeriodIsClampedToTheJournalAndWrittenBack) {
    struct Case {
        QString start, end;
        QString startAfter, endAfter;
        int firstRow, rows;
    };
    const Case cases[] = {
        {{}, {}, QStringLiteral("2024/04/01"), QStringLiteral("2024/04/10"), 0, 10},
        {QStringLiteral("2024/05/01"), QStringLiteral("2024/04/01"), QStringLiteral("2024/04/01"),
         QStringLiteral("2024/04/10"), 0, 10},
        {QStringLiteral("2024/01/01"), QStringLiteral("2024/04/03"), QStringLiteral("2024/04/01"),
         QStringLiteral("2024/04/03"), 0, 3},
        {QStringLiteral("2024/4/5"), QStringLiteral("2030/1/1"), QStringLiteral("2024/4/5"),
         QStringLiteral("2024/04/10"), 4, 6},
        {QStringLiteral("4/9"), QStringLiteral("令和6年4月9日"), QStringLiteral("4/9"),
         QStringLiteral("令和6年4月9日"), 8, 1},
    };
    SetRows(DailyRows(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toStdString() + " " + c.end.toStdString());
        printer.Clear();
        form.periodStart = c.start;
        form.periodEnd = c.end;
        Print();
        EXPECT_EQ(form.periodStart, c.startAfter);
        EXPECT_EQ(form.periodEnd, c.endAfter);
        QStringList expected;
        for (int i = c.firstRow; i < c.firstRow + c.rows; ++i)
            expected << u'\t' + state.books().journal.At(i);
        expected << kRule;
        EXPECT_EQ(BodyLines(), expected);
        EXPECT_EQ(printer.documentsEnded, 1);
    }
    EXPECT_EQ(forms.printFormsShown, 5);
}

TEST_F(PrintReportTest, NothingIsPrintedForBadDatesAnEmptyJournalOrCancel) {
    // Not a date: the texts stay for the next use.
    SetRows(DailyRows(3));
    form.periodStart = QStringLiteral("2024/04/01");
    form.periodEnd = QStringLiteral("2024/13/01");
    dialogs.Expect(Box(kDateMessage, MessageIcon::Warning, QStringLiteral("印刷")));
    Print();
    EXPECT_EQ(form.periodEnd, QStringLiteral("2024/13/01"));

    // An empty journal: the fields stay without dates.
    SetRows({});
    form.periodStart.clear();
    dialogs.Expect(Box(kDateMessage, MessageIcon::Warning, QStringLiteral("印刷")));
    Print();
    EXPECT_TRUE(form.periodStart.isEmpty() && form.periodEnd.isEmpty());

    // An empty journal with dates from an earlier use.
    form.periodStart = QStringLiteral("2024/04/01");
    form.periodEnd = QStringLiteral("2024/04/30");
    dialogs.Expect(Box(QStringLiteral("印刷する仕訳がありません"), MessageIcon::Warning,
                       QStringLiteral("印刷")));
    Print();

    // Cancel after choosing printer A: nothing printed, yet A is current.
    SetRows(DailyRows(3));
    forms.onPrint = [](PrintForm& f) {
        f.SelectPrinter(0);
        f.PressCancel();
    };
    Print();
    EXPECT_EQ(printer.current, QStringLiteral("A"));
    EXPECT_TRUE(printer.operations.empty());
}

TEST_F(PrintReportTest, TrialBalanceShowsTheFixedPeriodAndChecksNoDates) {
    SetRows(DailyRows(3));
    state.screens().SelectScreen(Screen::TrialBalance);
    form.periodStart = QStringLiteral("garbage");
    form.periodEnd = QStringLiteral("more garbage");
    forms.onPrint = [](PrintForm& f) {
        EXPECT_FALSE(f.periodEntryShown);
        EXPECT_FALSE(f.allAccountsShown);
        EXPECT_EQ(f.fixedPeriodEnd, QStringLiteral("2024/04/03"));
        f.PressStart();
    };
    Print();
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_EQ(printer.PageLines().value(0).value(5),
              QStringLiteral("\t【　　試　　算　　表　　】"));
    // The cash balance as the panel shows it, in the balance column of slot 00.
    const auto placed = printer.PlacedTexts();
    EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), [](const PrinterOperation& op) {
        return op.text == QStringLiteral("       300") && std::abs(op.b - 32.385) < 1e-6;
    }));
}

TEST_F(PrintReportTest, AllAccountsPrintsEachPostedVisibleAccountFromPageOne) {
    test::EditBooks(state, [&](Books& books) { books.businessType = kNonProfit; });
    state.entryPanel().RebuildAccountItems();
    ASSERT_EQ(state.entryPanel().accountLists().items[82].left(2), QStringLiteral("85"));
    QStringList rows = DailyRows(61, 0, 40);  // cash and sales: 61 lines each
    rows << test::Row(QStringLiteral("2024/06/01"), QStringLiteral("5"), 60, 85);
    rows << test::Row(QStringLiteral("2024/06/02"), QStringLiteral("7"), 60, 81);
    SetRows(rows);
    test::EditBooks(state, [&](Books& books) {
        books.chart.accounts[81].visible = false;
    });  // listed, but hidden: left out
    state.screens().SelectLedgerItem(5);
    state.screens().SelectScreen(Screen::Ledger);
    form.allAccounts = true;
    forms.onPrint = [](PrintForm& f) {
        EXPECT_TRUE(f.allAccountsShown);
        f.PressStart();
    };
    Print();

    QStringList heads;
    for (const QStringList& page : printer.PageLines()) heads << page[0].trimmed() + page[5];
    const QStringList items = state.entryPanel().accountLists().items;
    const QString title = QStringLiteral("\t【　総　勘　定　元　帳　】 (");
    EXPECT_EQ(heads, (QStringList{
                         QStringLiteral("1 ページ") + title + items[0] + u')',
                         QStringLiteral("2 ページ") + title + items[0] + u')',
                         QStringLiteral("1 ページ") + title + items[40] + u')',
                         QStringLiteral("2 ページ") + title + items[40] + u')',
                         QStringLiteral("1 ページ") + title + items[60] + u')',
                         QStringLiteral("1 ページ") + title + items[82] + u')',
                     }));
    EXPECT_EQ(Count(Kind::NewPage), 2 + 3);  // two page breaks inside, three between accounts
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_EQ(state.entryPanel().accountLists().ledgerSelected, 5);
    EXPECT_EQ(state.screens().ledgerLines().size(), 1);
}

TEST_F(PrintReportTest, APrinterFailureIsToldDiscardsTheJobAndStopsWhereItFailed) {
    SetRows(DailyRows(70, 0, 40));
    state.screens().SelectScreen(Screen::Ledger);
    form.allAccounts = true;
    // Breaks: cash page 2, then sales on a page of its own, then sales page 2 fails.
    int newPages = 0;
    printer.fails = [&newPages](const PrinterOperation& op) {
        return op.kind == Kind::NewPage && ++newPages == 3;
    };
    dialogs.Expect(Box(QStringLiteral("ご指定のプリンタは何らかの原因で正しく印刷できません\r\n"
                                      "印刷を中止します"),
                       MessageIcon::Critical, kMainWindowCaption));
    Print();
    EXPECT_EQ(printer.documentsEnded, 0);
    EXPECT_EQ(printer.documentsAborted, 1);
    EXPECT_EQ(printer.operations.back().kind, Kind::AbortDocument);
    EXPECT_EQ(state.entryPanel().accountLists().ledgerSelected, 40);
}

TEST_F(PrintReportTest, AJobWrittenToAFileSaysWhereItWent) {
    QStringList notices;
    QObject::connect(&state, &AppState::noticeRequested,
                     [&](const QString& text) { notices << text; });
    SetRows(DailyRows(3));
    Print();
    EXPECT_TRUE(notices.isEmpty());
    printer.writesFile = dir.filePath(u"会社A2024-仕訳日記帳.pdf"_qs);
    Print();
    EXPECT_EQ(notices,
              QStringList{QDir::toNativeSeparators(printer.writesFile) + u" に書き出しました"_qs});
    // A job that failed went nowhere.
    printer.fails = [](const PrinterOperation& op) { return op.kind == Kind::EndDocument; };
    dialogs.ExpectStartingWith(Box(QString(), MessageIcon::Critical, kMainWindowCaption));
    Print();
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(PrintReportTest, ChoiceFileLivesInTheSettingsFolderUnderTheProgramName) {
    EXPECT_EQ(PrinterChoiceFilePath(dir.path()),
              QDir(dir.path()).filePath(QStringLiteral("zsprttovmira")));
    EXPECT_TRUE(PrinterChoiceFilePath({}).isEmpty());
    SetRows(DailyRows(1));
    Print();
    EXPECT_EQ(test::ReadBytes(PrinterChoiceFilePath(dir.path())),
              QByteArray("B\r\n\r\n\r\n\r\n\r\n"));
}
