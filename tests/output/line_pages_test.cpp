#include "output/line_pages.h"

#include <gtest/gtest.h>

#include "output/screen_texts.h"
#include "platform/recording_printer.h"
#include "views/ledger_view.h"
#include "views/row_builder.h"

using namespace tovmira;

namespace {

const QString kRule = u'\t' + QString(110, u'-');

QString PageNumberLine(int page) {
    return QString(90, u' ') + QString::number(page) + QStringLiteral(" ページ");
}

// Half-width cells in the fixed-pitch face.
int Cells(QStringView text) {
    int cells = 0;
    for (QChar c : text) cells += c.unicode() < 0x80 ? 1 : 2;
    return cells;
}

Journal DailyJournal(int count) {
    Journal journal;
    for (int i = 0; i < count; ++i)
        journal.Append(test::Row(QDate(2024, 4, 1).addDays(i).toString(u"yyyy/MM/dd"),
                                 QString::number(100 + i), 0, 40));
    return journal;
}

}  // namespace

TEST(LinePages, JournalPagesHoldSixtyRowsBetweenHeadAndClosingRule) {
    struct Case {
        int rows;
        QList<int> bodyLinesPerPage;
    };
    for (const Case& c : {Case{60, {60}}, Case{61, {60, 1}}, Case{121, {60, 60, 1}}}) {
        SCOPED_TRACE(c.rows);
        const Journal journal = DailyJournal(c.rows);
        RecordingPrinter printer;
        LineReport report(printer, {QStringLiteral("会社A2024"), kJournalScreen, {}});
        ASSERT_TRUE(PrintJournalPages(report, journal, QDate(2024, 4, 1), QDate(2025, 3, 31)));
        const QList<QStringList> pages = printer.PageLines();
        ASSERT_EQ(pages.size(), c.bodyLinesPerPage.size());
        int row = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList& lines = pages[p];
            ASSERT_EQ(lines.size(), 11 + c.bodyLinesPerPage[p] + 1);
            EXPECT_EQ(lines[0], PageNumberLine(p + 1));
            EXPECT_EQ(lines[1], QStringLiteral("\t会社A2024"));
            EXPECT_EQ(lines.mid(2, 3), QStringList(3, QString()));
            EXPECT_EQ(lines[5], QStringLiteral("\t【　仕　訳　日　記　帳　】"));
            EXPECT_EQ(lines.mid(6, 3), QStringList(3, QString()));
            EXPECT_EQ(lines[9], u'\t' + JournalHeading());
            EXPECT_EQ(lines[10], kRule);
            for (int i = 0; i < c.bodyLinesPerPage[p]; ++i)
                EXPECT_EQ(lines[11 + i], u'\t' + journal.At(row++));
            EXPECT_EQ(lines.last(), kRule);
        }
        EXPECT_EQ(row, c.rows);
    }
}

TEST(LinePages, JournalPeriodSelectsRowsByDayAndAnEmptyPeriodPrintsOnlyTheRule) {
    Journal journal = DailyJournal(10);
    journal.Insert(3, test::Row(QStringLiteral("2024/4/3"), QStringLiteral("7"), 0, 40));
    journal.Insert(5, test::Row(QStringLiteral("damaged"), QStringLiteral("9"), 0, 40));
    RecordingPrinter printer;
    LineReport report(printer, {QStringLiteral("f"), kJournalScreen, {}});
    ASSERT_TRUE(PrintJournalPages(report, journal, QDate(2024, 4, 3), QDate(2024, 4, 4)));
    QStringList body = printer.PageLines().value(0).mid(11);
    EXPECT_EQ(body, (QStringList{u'\t' + journal.At(2), u'\t' + journal.At(3),
                                 u'\t' + journal.At(4), kRule}));

    printer.Clear();
    report.Reset();
    ASSERT_TRUE(PrintJournalPages(report, journal, QDate(2023, 1, 1), QDate(2023, 12, 31)));
    EXPECT_EQ(printer.PageLines(), QList<QStringList>{{kRule}});
}

TEST(LinePages, LedgerStartsWithTheOpeningLineOrTheCarryForwardOfTheLastEarlierLine) {
    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[0].opening = QStringLiteral("800");
    const Journal journal = DailyJournal(5);  // cash 100, 101, ... from 2024/04/01
    const QStringList ledger = BuildLedgerView(chart, journal, 0);
    const QString item = AccountItemText(0, chart.accounts[0].name);

    struct Case {
        QDate start;
        QString firstBodyLine;
        int entries;
    };
    const Case cases[] = {
        {QDate(2024, 4, 1), u'\t' + ledger[0], 5},
        {QDate(2024, 3, 1), u'\t' + ledger[0], 5},
        {QDate(2024, 4, 3), CarryForwardLine(ledger[2]), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString());
        RecordingPrinter printer;
        LineReport report(printer, {QStringLiteral("f"), kLedgerScreen, item});
        ASSERT_TRUE(
            PrintLedgerPages(report, ledger, c.start, QDate(2024, 4, 30), QDate(2024, 4, 1)));
        const QStringList lines = printer.PageLines().value(0);
        EXPECT_EQ(lines[5], QStringLiteral("\t【　総　勘　定　元　帳　】 (") + item + u')');
        EXPECT_EQ(lines[9], u'\t' + LedgerHeading());
        EXPECT_EQ(lines[11], c.firstBodyLine);
        EXPECT_EQ(lines.size(), 11 + 1 + c.entries + 1);
        EXPECT_EQ(lines.last(), kRule);
    }
    // 800 + 100 + 101: the balance after 2024/04/02, in the balance column.
    const QString carried = CarryForwardLine(ledger[2]);
    EXPECT_EQ(carried.right(10), QStringLiteral("      1001"));
    EXPECT_FALSE(carried.startsWith(u'\t'));
    EXPECT_EQ(Cells(carried.left(carried.size() - 10)), 8 + Cells(QStringView(ledger[2]).left(62)));
    EXPECT_EQ(Cells(carried.left(carried.size() - 10)), 95);
}

TEST(LinePages, TheLedgerFirstLineCountsOnThePageButNeverEndsIt) {
    AccountChart chart = AccountChart::BuiltIn();
    const QStringList ledger = BuildLedgerView(chart, DailyJournal(60), 0);
    RecordingPrinter printer;
    LineReport report(printer, {QStringLiteral("f"), kLedgerScreen, {}});
    ASSERT_TRUE(PrintLedgerPages(report, ledger, QDate(2024, 4, 1), QDate(2024, 12, 31),
                                 QDate(2024, 4, 1)));
    const QList<QStringList> pages = printer.PageLines();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 11 + 60 + 1);  // the opening line and 59 entries
    EXPECT_EQ(pages[1][0], PageNumberLine(2));
    EXPECT_EQ(pages[1].size(), 11 + 1 + 1);
}

TEST(LinePages, APrinterFailureStopsAtOnce) {
    const Journal journal = DailyJournal(70);
    RecordingPrinter printer;
    printer.fails = [](const PrinterOperation& op) {
        return op.kind == PrinterOperation::Kind::NewPage;
    };
    LineReport report(printer, {QStringLiteral("f"), kJournalScreen, {}});
    EXPECT_FALSE(PrintJournalPages(report, journal, QDate(2024, 4, 1), QDate(2024, 12, 31)));
    const QList<QStringList> pages = printer.PageLines();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].size(), 11 + 60 + 1);
}
