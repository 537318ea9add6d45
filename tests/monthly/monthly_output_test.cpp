#include <gtest/gtest.h>

#include <algorithm>

#include "monthly/grouped_amount.h"
#include "monthly/monthly_chart.h"
#include "monthly/monthly_printout.h"
#include "monthly/monthly_table.h"
#include "platform/recording_printer.h"
#include "views/row_builder.h"

using namespace tovmira;
using test::Row;
using Kind = PrinterOperation::Kind;

namespace {

// A shop's months from a given month on: takings, purchases and rent; the month
// `lossMonth` (0-based) has a large repair that makes it a loss.
MonthlyTable ShopMonths(int months, int lossMonth = -1) {
    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[1].opening = QStringLiteral("500000");
    Journal journal;
    for (int m = 0; m < months; ++m) {
        const QDate first = QDate(2024, 1, 1).addMonths(m);
        const auto date = [&](int day) {
            return QDate(first.year(), first.month(), day).toString(u"yyyy/MM/dd");
        };
        journal.Append(Row(date(5), QString::number(300000 + 10000 * m), 1, 40));
        journal.Append(Row(date(10), "120000", 51, 1));
        journal.Append(Row(date(25), "80000", 61, 1));
        if (m == lossMonth) journal.Append(Row(date(26), "900000", 71, 1));
    }
    return ComputeMonthlyTable(chart, journal);
}

}  // namespace

TEST(GroupedAmount, GroupsTheWholePartOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1,000"},
        {"-1000", "-1,000"},
        {"123456.75", "123,456.75"},
        {"-1234567", "-1,234,567"},
        {"", ""},
        {"abc", "abc"},
        {"12a", "12a"},
    };
    for (const auto& [plain, grouped] : cases)
        EXPECT_EQ(GroupedAmount(QString::fromLatin1(plain)), grouped) << plain;
    EXPECT_EQ(GroupedYen(-1234567.6), "-1,234,568");
}

TEST(MonthlyChart, AxisTicksAreRoundAndCoverTheValuesAndZero) {
    struct Case {
        double lo, hi, step;
    };
    const Case cases[] = {
        {0, 1000, 200}, {0, 390000, 100000}, {-940000, 410000, 250000}, {0, 0, 0.2}, {-55, 0, 10}};
    for (const Case& c : cases) {
        const std::vector<double> ticks = AxisTicks(c.lo, c.hi);
        ASSERT_GE(ticks.size(), 2u);
        EXPECT_LE(ticks.front(), std::min(c.lo, 0.0)) << c.lo << " " << c.hi;
        EXPECT_GE(ticks.back(), std::max(c.hi, 0.0)) << c.lo << " " << c.hi;
        EXPECT_LE(ticks.size(), 9u);
        EXPECT_DOUBLE_EQ(ticks[1] - ticks[0], c.step) << c.lo << " " << c.hi;
        EXPECT_TRUE(std::find(ticks.begin(), ticks.end(), 0.0) != ticks.end());
    }
}

TEST(MonthlyChart, SeriesComeFromTheTable) {
    const MonthlySeries s = ChartSeries(ShopMonths(3, 1));
    EXPECT_EQ(s.months, (QStringList{"2024/01", "2024/02", "2024/03"}));
    EXPECT_EQ(s.sales, (std::vector<double>{300000, 310000, 320000}));
    EXPECT_EQ(s.expenses, (std::vector<double>{200000, 1100000, 200000}));
    EXPECT_EQ(s.profit, (std::vector<double>{100000, -790000, 120000}));
    EXPECT_EQ(s.cumulativeProfit, (std::vector<double>{100000, -690000, -570000}));
    EXPECT_EQ(s.cash, (std::vector<double>{600000, -190000, -70000}));
    EXPECT_EQ(s.salesName, "売上高");
    EXPECT_EQ(s.profitName, "当期純損益");
}

// The bars stand on the zero line: up for a gain, down for a loss, their lengths
// in proportion to the amounts; the labels are Japanese and grouped by threes.
TEST(MonthlyChart, BarsStandOnTheZeroLineInProportion) {
    const MonthlySeries s = ChartSeries(ShopMonths(3, 1));
    const Drawing d = DrawMonthlyCharts(s, QStringLiteral("月次推移グラフ"), QSizeF(280, 190));
    const QStringList texts = d.Texts();
    for (const char* text :
         {"月次推移グラフ", "売上高・費用・当期純損益（月別）", "現金・預金の月末残高", "費用",
          "当期純損益の累計", "1月", "2月", "3月", "2024年", "（円）", "-1,000,000", "500,000",
          "600,000", "-190,000"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;

    std::vector<QRectF> bars;
    for (const drawing::Shape& shape : d.shapes)
        if (const auto* box = std::get_if<drawing::FilledRect>(&shape);
            box && box->rect.width() > 4)
            bars.push_back(box->rect);
    ASSERT_EQ(bars.size(), 9u);  // three months of sales, expenses and profit
    const QRectF sales1 = bars[0], expenses2 = bars[4], profit2 = bars[5], profit1 = bars[2];
    // Sales and the profit of January rise from the line the loss of February hangs from.
    EXPECT_DOUBLE_EQ(sales1.bottom(), profit2.top());
    EXPECT_NEAR(sales1.height() / profit1.height(), 3.0, 1e-9);
    EXPECT_NEAR(expenses2.height() / sales1.height(), 1100000.0 / 300000, 1e-9);
    EXPECT_NEAR(profit2.height() / profit1.height(), 7.9, 1e-9);
    EXPECT_TRUE(d.bounds.contains(profit2));
}

TEST(MonthlyPrintout, TableOnLandscapePagesThenTheChartsOnAPageOfTheirOwn) {
    RecordingPrinter printer;
    printer.printableWidth = 287;
    printer.printableHeight = 200;
    const MonthlyTable table = ShopMonths(12);
    ASSERT_TRUE(PrintMonthlyTable(printer, QStringLiteral("会社A2024"), table));
    ASSERT_FALSE(printer.operations.empty());
    EXPECT_EQ(printer.operations.front().kind, Kind::SetPaperA4Landscape);
    EXPECT_EQ(printer.operations.back().kind, Kind::EndDocument);

    const QList<QStringList> pages = printer.PageLines();
    ASSERT_EQ(pages.size(), 2);
    const QStringList& page = pages[0];
    EXPECT_TRUE(page.contains(kMonthlyTitle + QStringLiteral("　2024/01～2024/12")));
    EXPECT_TRUE(page.contains("会社A2024"));
    EXPECT_TRUE(page.contains("1 ページ"));
    EXPECT_TRUE(page.contains(MonthlyHeadingLine(table, 0, 12, true)));
    const MonthlyLine* sales = table.Find(MonthlyLine::Kind::Slot, 40);
    ASSERT_NE(sales, nullptr);
    const QString salesLine = MonthlyBodyLine(*sales, 0, 12, true);
    EXPECT_TRUE(page.contains(salesLine));
    EXPECT_TRUE(salesLine.startsWith(QStringLiteral("40売上高１")));
    EXPECT_TRUE(salesLine.endsWith(QStringLiteral("     4,260,000")));
    EXPECT_TRUE(salesLine.contains(QStringLiteral("       300,000       310,000")));
    // A rule under the heading, one above each statement line, one under the table.
    std::vector<double> ruled;
    for (const PrinterOperation& op : printer.DrawnLines()) ruled.push_back(op.b);
    std::vector<double> expected = {20.1};
    for (const PrinterOperation& op : printer.PlacedTexts())
        if (op.text.startsWith(u'■') || op.text.startsWith(u'○') || op.text.startsWith(u'〇'))
            expected.push_back(op.b - 0.4);
    expected.push_back(20 + 3.6 * (table.lines.size() + 1) + 0.2);
    ASSERT_EQ(ruled.size(), expected.size());
    for (std::size_t i = 0; i < ruled.size(); ++i) EXPECT_NEAR(ruled[i], expected[i], 1e-9) << i;

    // The chart page holds the picture alone, laid out to fill it.
    ASSERT_EQ(printer.pictures.size(), 1u);
    EXPECT_TRUE(pages[1].isEmpty());
    EXPECT_TRUE(printer.pictures[0].Texts().contains(
        QStringLiteral("月次推移グラフ　会社A2024　2024/01～2024/12")));
    EXPECT_NEAR(printer.pictures[0].bounds.width(), 279, 1e-9);
}

TEST(MonthlyPrintout, MoreThanTwelveMonthsGoAcrossInBandsWithTheTotalLast) {
    RecordingPrinter printer;
    printer.printableWidth = 287;
    printer.printableHeight = 60;  // a few lines a page: the table goes down pages too
    const MonthlyTable table = ShopMonths(18);
    ASSERT_TRUE(PrintMonthlyTable(printer, QStringLiteral("会社A"), table));
    const QList<QStringList> pages = printer.PageLines();
    QStringList headings;
    int pageNumber = 0;
    for (const QStringList& page : pages.mid(0, pages.size() - 1)) {
        EXPECT_TRUE(page.contains(QStringLiteral("%1 ページ").arg(++pageNumber)));
        for (const QString& line : page)
            if (line.startsWith(QStringLiteral("科目"))) headings << line;
    }
    ASSERT_GE(headings.size(), 4);
    EXPECT_EQ(headings.first(), MonthlyHeadingLine(table, 0, 12, false));
    EXPECT_EQ(headings.last(), MonthlyHeadingLine(table, 12, 6, true));
    EXPECT_TRUE(headings.last().contains(QStringLiteral("2025/06")));
    // Every line of the table is printed once in each band.
    const MonthlyLine& last = table.lines.back();
    int printed = 0;
    for (const QStringList& page : pages)
        for (const QString& line : page) printed += line.startsWith(last.label);
    EXPECT_EQ(printed, 2);
}

TEST(MonthlyPrintout, FailingPrinterStopsAtOnce) {
    for (const Kind failing : {Kind::SetPaperA4Landscape, Kind::PrintText, Kind::NewPage,
                               Kind::DrawPicture, Kind::EndDocument}) {
        RecordingPrinter printer;
        printer.printableWidth = 287;
        printer.printableHeight = 200;
        printer.fails = [&](const PrinterOperation& op) { return op.kind == failing; };
        EXPECT_FALSE(PrintMonthlyTable(printer, QStringLiteral("x"), ShopMonths(2)))
            << int(failing);
        EXPECT_EQ(printer.documentsEnded, 0);
    }
}
