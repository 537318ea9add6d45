#include "statements/nonprofit_statements.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "statements/statements_carry.h"
#include "statements_fixture.h"
#include "storage/locations.h"
#include "support/test_support.h"

using namespace tovmira;
using namespace tovmira::statements;
using test::AddRow;

namespace {

// A neighbourhood association's year: 現金 50,000 and 普通預金 300,000 brought forward
// (前期繰越収支差額 350,000).
Books AssociationYear() {
    Books books = test::BooksOfType(kNonProfit);
    books.chart.accounts[0].opening = "50000";
    books.chart.accounts[1].opening = "300000";
    books.chart.accounts[85].opening = "350000";
    AddRow(books, "2024/04/10", "120000", 1, 40);  // 会費収入
    AddRow(books, "2024/04/15", "30000", 0, 41);   // 入会金収入
    AddRow(books, "2024/05/01", "50000", 1, 43);   // 補助金収入
    AddRow(books, "2024/05/20", "2000", 1, 46);    // 受取利息
    AddRow(books, "2024/06/10", "40000", 51, 0);   // 事業費１ (the summer festival)
    AddRow(books, "2024/07/07", "25000", 55, 1);   // 会場費
    AddRow(books, "2024/08/01", "5000", 1, 58);    // 事業費戻入 (a refund)
    AddRow(books, "2024/09/01", "12000", 62, 1);   // 水道光熱費
    AddRow(books, "2024/10/01", "8000", 63, 0);    // 通信運搬費
    AddRow(books, "2024/11/01", "20000", 72, 0);   // 慶弔費
    AddRow(books, "2024/12/01", "3000", 74, 0);    // 雑費
    AddRow(books, "2025/01/15", "10000", 81, 1);   // 特別支出
    AddRow(books, "2025/02/01", "15000", 0, 28);   // 預り金 (collected for another body)
    return books;
}

StatementsSettings AssociationSettings() {
    StatementsSettings settings;
    settings.budget = {{40, 100000}, {41, 30000}, {43, 50000},
                       {51, 50000},  {62, 15000}, {72, 10000}};
    settings.nextBudget = {{40, 130000}};
    return settings;
}

}  // namespace

// 経常収入計 120,000 + 30,000 + 50,000 + 2,000 = 202,000 (budget 180,000)
// 事業費支出計 40,000 + 25,000 - 5,000 = 60,000 (budget 50,000)
// 管理費支出計 12,000 + 8,000 + 20,000 + 3,000 = 43,000 (budget 25,000)
// 経常収支差額 202,000 - 60,000 - 43,000 = 99,000 (budget 105,000)
// 当期収支差額 99,000 - 特別支出 10,000 = 89,000; 次期繰越 350,000 + 89,000 = 439,000
// 差異 = 予算額 - 決算額.
// Next year: 会費収入 130,000 entered, the rest this year's figures: 経常収入計 212,000,
// 経常収支差額 212,000 - 60,000 - 43,000 = 109,000, 当期 99,000, 前期繰越 439,000,
// 次期繰越 538,000; 増減 = 次年度 - 本年度.
// 財産目録: 現金 50,000 + 30,000 - 40,000 - 8,000 - 20,000 - 3,000 + 15,000 = 24,000;
// 普通預金 300,000 + 120,000 + 50,000 + 2,000 - 25,000 + 5,000 - 12,000 - 10,000 = 430,000;
// 負債 預り金 15,000; 正味財産 454,000 - 15,000 = 439,000.
TEST(NonProfitStatements, HandWorkedYearEveryLine) {
    const Statements s = ComputeStatements(StatementForm::NonProfit, AssociationYear(), {},
                                           AssociationSettings(), "緑町会");
    const QStringList settlement = {"予算額", "決算額", "差異"};
    const QStringList next = {"本年度予算額", "次年度予算額", "増減"};
    QStringList expected;
    const std::vector<std::tuple<QString, qint64, qint64, qint64>> rows = {
        {"会費収入", 100000, 120000, -20000},
        {"入会金収入", 30000, 30000, 0},
        {"補助金収入", 50000, 50000, 0},
        {"受取利息", 0, 2000, -2000},
        {"経常収入計", 180000, 202000, -22000},
        {"事業費１", 50000, 40000, 10000},
        {"会場費", 0, 25000, -25000},
        {"事業費戻入", 0, -5000, 5000},
        {"事業費支出計", 50000, 60000, -10000},
        {"水道光熱費", 15000, 12000, 3000},
        {"通信運搬費", 0, 8000, -8000},
        {"慶弔費", 10000, 20000, -10000},
        {"雑費", 0, 3000, -3000},
        {"管理費支出計", 25000, 43000, -18000},
        {"経常収支差額", 105000, 99000, 6000},
        {"特別支出", 0, 10000, -10000},
        {"当期収支差額", 105000, 89000, 16000},
        {"前期繰越収支差額", 350000, 350000, 0},
        {"次期繰越収支差額", 455000, 439000, 16000},
    };
    for (const auto& [caption, a, b, c] : rows)
        expected += test::Three("収支決算書", caption, settlement, a, b, c);
    const std::vector<std::tuple<QString, qint64, qint64, qint64>> budget = {
        {"会費収入", 100000, 130000, 30000},
        {"入会金収入", 30000, 30000, 0},
        {"補助金収入", 50000, 50000, 0},
        {"受取利息", 0, 2000, 2000},
        {"経常収入計", 180000, 212000, 32000},
        {"事業費１", 50000, 40000, -10000},
        {"会場費", 0, 25000, 25000},
        {"事業費戻入", 0, -5000, -5000},
        {"事業費支出計", 50000, 60000, 10000},
        {"水道光熱費", 15000, 12000, -3000},
        {"通信運搬費", 0, 8000, 8000},
        {"慶弔費", 10000, 20000, 10000},
        {"雑費", 0, 3000, 3000},
        {"管理費支出計", 25000, 43000, 18000},
        {"経常収支差額", 105000, 109000, 4000},
        {"特別支出", 0, 10000, 10000},
        {"当期収支差額", 105000, 99000, -6000},
        {"前期繰越収支差額", 350000, 439000, 89000},
        {"次期繰越収支差額", 455000, 538000, 83000},
    };
    for (const auto& [caption, a, b, c] : budget)
        expected += test::Three("次年度収支予算書", caption, next, a, b, c);
    expected +=
        {"財産目録,,現金,24000",   "財産目録,,普通預金,430000", "財産目録,,資産合計,454000",
         "財産目録,,預り金,15000", "財産目録,,負債合計,15000",  "財産目録,,正味財産,439000"};
    EXPECT_EQ(test::Records(s), test::Lines(expected));
}

// The next year's file starts from the budget proposed here.
TEST(NonProfitStatements, CarryForwardStartsTheNextBudgetFromThisYear) {
    const Books books = AssociationYear();
    StatementsSettings settings = AssociationSettings();
    settings.company = "緑町会";
    settings.wages = {{"会計係", "12", 24000}};
    const PeriodFigures figures = ComputePeriodFigures(books.chart, books.journal, {});
    const StatementsSettings carried =
        CarryStatementsSettings(settings, ProposedNextBudget(figures, settings));
    EXPECT_EQ(carried.company, "緑町会");
    EXPECT_EQ(carried.budget.at(40), 130000);  // entered for the next year
    EXPECT_EQ(carried.budget.at(41), 30000);   // this year's figure
    EXPECT_EQ(carried.budget.at(58), 5000);
    EXPECT_EQ(carried.budget.at(81), 10000);
    EXPECT_EQ(carried.budget.at(85), 439000);  // what this year carries forward
    EXPECT_TRUE(carried.nextBudget.empty());
    EXPECT_EQ(carried.wages, (std::vector<BreakdownRow>{{"会計係", "12", 0}}));
}

// At the year-end the next year's settings file is written from this year's.
TEST(NonProfitStatements, CarryForwardWritesTheNextYearsSettingsFile) {
    QTemporaryDir dir;
    Locations locations;
    locations.dataFolder = dir.path();
    const Books books = AssociationYear();
    const QString closed = "緑町会2024", next = "緑町会2025";
    // Without settings this year, nothing is written.
    EXPECT_TRUE(
        CarryStatementsSettingsFile(locations, closed, next, true, books.chart, books.journal).ok);
    EXPECT_FALSE(QFileInfo::exists(StatementsSettingsPath(locations, next)));

    ASSERT_TRUE(
        WriteStatementsSettings(StatementsSettingsPath(locations, closed), AssociationSettings())
            .ok);
    EXPECT_TRUE(
        CarryStatementsSettingsFile(locations, closed, next, true, books.chart, books.journal).ok);
    StatementsSettingsRead read = ReadStatementsSettings(StatementsSettingsPath(locations, next));
    EXPECT_EQ(read.settings.budget.at(40), 130000);
    EXPECT_EQ(read.settings.budget.at(85), 439000);

    // A next year being updated keeps everything entered there: the file stays.
    StatementsSettings entered = read.settings;
    entered.company = "緑町会（新）";
    entered.budget = {{40, 90000}};
    entered.wages = {{"会計係", "12", 30000}};
    ASSERT_TRUE(WriteStatementsSettings(StatementsSettingsPath(locations, next), entered).ok);
    const QByteArray own = test::ReadBytes(StatementsSettingsPath(locations, next));
    EXPECT_TRUE(
        CarryStatementsSettingsFile(locations, closed, next, false, books.chart, books.journal).ok);
    EXPECT_EQ(test::ReadBytes(StatementsSettingsPath(locations, next)), own);
}
