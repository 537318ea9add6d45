#include "monthly/monthly_table.h"

#include <gtest/gtest.h>

#include "monthly/monthly_csv.h"
#include "storage/accounting_file.h"
#include "support/test_support.h"
#include "views/compute_totals.h"
#include "views/row_builder.h"

using namespace tovmira;
using test::Row;

namespace {

struct Year {
    AccountChart chart = AccountChart::BuiltIn();
    Journal journal;

    Year& Add(const QString& date, const QString& amount, int debit, int credit) {
        journal.Append(Row(date, amount, debit, credit));
        return *this;
    }
    MonthlyTable Table() const { return ComputeMonthlyTable(chart, journal); }
    // The trial balance as its screen shows it after the last row.
    AccountChart Trial() const {
        AccountChart trial = chart;
        ComputeTotals(trial, journal, LastRowDateText(journal));
        return trial;
    }
};

// The CSV lines, one string for readable failures.
std::string Csv(const MonthlyTable& table) {
    return (QStringList{csv::MonthlyHeader(table)} + csv::MonthlyRecords(table))
        .join(u'\n')
        .toStdString();
}

std::string Lines(const QStringList& lines) {
    return lines.join(u'\n').toStdString();
}

// The record of a line, found by its label.
QString Record(const MonthlyTable& table, const QString& label) {
    for (const QString& record : csv::MonthlyRecords(table))
        if (record.section(u',', 0, 0) == label) return record;
    return QStringLiteral("(no line %1)").arg(label);
}

template <typename Fields>
QString Fields4(const Fields& f) {
    return f.opening + u'|' + f.debit + u'|' + f.credit + u'|' + f.balance;
}

// The last month's end and the total column against the trial balance, every slot
// and statement line field by field; and the months of every movement line adding
// up to its total.
void ExpectLastMonthIsTheTrialBalance(const MonthlyTable& table, const AccountChart& trial) {
    ASSERT_GT(table.monthCount, 0);
    const AccountChart& last = table.monthEnds.back();
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_EQ(Fields4(last.accounts[slot]), Fields4(trial.accounts[slot])) << "slot " << slot;
    for (int line = 0; line < kGroupCount; ++line)
        EXPECT_EQ(Fields4(last.groups[line]), Fields4(trial.groups[line])) << "line " << line;
    for (const MonthlyLine& line : table.lines) {
        const QString& balance = line.kind == MonthlyLine::Kind::Slot
                                     ? trial.accounts[line.index].balance
                                     : trial.groups[line.index].balance;
        EXPECT_EQ(line.total, balance) << line.label.toStdString();
        if (!line.movement) {
            EXPECT_EQ(line.months.last(), balance) << line.label.toStdString();
            continue;
        }
        Fixed4 sum;
        for (const QString& month : line.months) sum += Fixed4::FromText(month);
        EXPECT_EQ(sum, Fixed4::FromText(line.total)) << line.label.toStdString();
    }
}

}  // namespace

TEST(MonthlyTable, SmallYearShowsMovementsAndMonthEndBalancesWithEmptyMonths) {
    Year year;
    year.chart.accounts[0].opening = QStringLiteral("10000");
    year.Add("2024/01/10", "5000", 0, 40)  // takings into the till
        .Add("2024/01/20", "2000", 61, 1)  // rent from the bank
        .Add("2024/03/05", "3000", 0, 40)  // nothing at all in February
        .Add("2024/03/31", "1000", 51, 0);
    const MonthlyTable table = year.Table();
    EXPECT_EQ(Csv(table),
              Lines({
                  "科目,2024/01,2024/02,2024/03,合計",   "00現金,15000,15000,17000,17000",
                  "01普通預金,-2000,-2000,-2000,-2000",  "■資産合計,13000,13000,15000,15000",
                  "○当期純損益,3000,3000,5000,5000",     "■負債・純資産合計,3000,3000,5000,5000",
                  "40売上高１,5000,0,3000,8000",         "○売上高計,5000,0,3000,8000",
                  "51商品仕入高１,0,0,1000,1000",        "○売上原価計,0,0,1000,1000",
                  "■売上総損益,5000,0,2000,7000",        "61地代家賃,2000,0,0,2000",
                  "○販売管理費計,2000,0,0,2000",         "■営業損益,3000,0,2000,5000",
                  "■経常損益,3000,0,2000,5000",          "■税引前当期損益,3000,0,2000,5000",
                  "■当期純損益,3000,0,2000,5000",        "〇前期繰越利益,0,0,0,0",
                  "■繰越利益剰余金,3000,3000,5000,5000",
              }));
    ExpectLastMonthIsTheTrialBalance(table, year.Trial());
}

TEST(MonthlyTable, NegativeMonthsKeepTheirSign) {
    Year year;
    year.Add("2024/04/02", "1000", 0, 40)
        .Add("2024/05/10", "1500", 49, 0)  // returns larger than the month's sales
        .Add("2024/05/11", "-200", 0, 40)  // a negative amount
        .Add("2024/06/01", "300.25", 0, 40);
    const MonthlyTable table = year.Table();
    EXPECT_EQ(Record(table, "40売上高１"), "40売上高１,1000,-200,300.25,1100.25");
    EXPECT_EQ(Record(table, "49売上値引戻高"), "49売上値引戻高,0,1500,0,1500");
    EXPECT_EQ(Record(table, "○売上高計"), "○売上高計,1000,-1700,300.25,-399.75");
    EXPECT_EQ(Record(table, "■当期純損益"), "■当期純損益,1000,-1700,300.25,-399.75");
    EXPECT_EQ(Record(table, "00現金"), "00現金,1000,-700,-399.75,-399.75");
    ExpectLastMonthIsTheTrialBalance(table, year.Trial());
}

// A damaged file can hold rows dated outside the months from the first row to the
// last. Those the trial balance counts (dated before) go into the first month; those
// it leaves out (dated after the last row, or no date at all) count nowhere.
TEST(MonthlyTable, RowsDatedOutsideTheMonthsCountAsInTheTrialBalance) {
    Year year;
    year.Add("2024/04/01", "1000", 0, 40)
        .Add("2031/01/01", "500", 0, 40)
        .Add("2019/05/05", "700", 0, 40)
        .Add("2024/13/45", "300", 0, 40)
        .Add("2024/06/15", "20", 0, 40)
        .Add("2024/06/30", "100", 0, 40);
    const MonthlyTable table = year.Table();
    EXPECT_EQ(csv::MonthlyHeader(table), "科目,2024/04,2024/05,2024/06,合計");
    EXPECT_EQ(table.rowsBeforeFirstMonth, 1);
    EXPECT_EQ(table.rowsLeftOut, 2);
    EXPECT_EQ(Record(table, "40売上高１"), "40売上高１,1700,0,120,1820");
    ExpectLastMonthIsTheTrialBalance(table, year.Trial());

    // A row of the last month dated after the last row is left out too: the row of
    // 06/30, once the last row is dated 06/20.
    year.Add("2024/06/20", "9", 0, 40);
    EXPECT_EQ(Record(year.Table(), "40売上高１"), "40売上高１,1700,0,29,1729");
    EXPECT_EQ(year.Table().rowsLeftOut, 3);
    ExpectLastMonthIsTheTrialBalance(year.Table(), year.Trial());
}

TEST(MonthlyTable, ShowsAtMostTwentyFourMonthsEndingWithTheLastRow) {
    Year year;
    year.Add("2022/01/05", "1", 0, 40).Add("2022/12/05", "10", 0, 40);
    year.Add("2023/01/05", "100", 0, 40).Add("2024/12/05", "1000", 0, 40);
    const MonthlyTable table = year.Table();
    ASSERT_EQ(table.monthCount, 24);
    EXPECT_EQ(table.MonthText(0), "2023/01");
    EXPECT_EQ(table.MonthText(23), "2024/12");
    EXPECT_EQ(table.rowsBeforeFirstMonth, 2);
    const MonthlyLine* sales = table.Find(MonthlyLine::Kind::Slot, 40);
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->months.first(), "111");
    EXPECT_EQ(sales->total, "1111");
    ExpectLastMonthIsTheTrialBalance(table, year.Trial());
}

TEST(MonthlyTable, WithoutRowsOnlyTheOpeningBalancesAndTheLinesShow) {
    Year year;
    year.chart.accounts[1].opening = QStringLiteral("5000");
    year.chart.accounts[35].opening = QStringLiteral("5000");
    year.chart.groups[10].visible = false;
    const MonthlyTable table = year.Table();
    EXPECT_EQ(table.monthCount, 0);
    const QStringList lines = QStringList{csv::MonthlyHeader(table)} + csv::MonthlyRecords(table);
    EXPECT_EQ(lines.first(), "科目,合計");
    EXPECT_EQ(lines[1], "01普通預金,5000");
    EXPECT_TRUE(lines.contains("35資本金,5000"));
    EXPECT_TRUE(lines.contains("■当期純損益,0"));
    EXPECT_FALSE(lines.contains("〇前期繰越利益,0"));  // hidden
}

TEST(MonthlyTable, HiddenSlotsAndSlotsWithoutRowsAreLeftOut) {
    Year year;
    year.chart.accounts[62].visible = false;
    year.Add("2024/04/01", "1000", 0, 40).Add("2024/04/02", "50", 62, 0);
    const MonthlyTable table = year.Table();
    EXPECT_EQ(table.Find(MonthlyLine::Kind::Slot, 62), nullptr);
    EXPECT_EQ(table.Find(MonthlyLine::Kind::Slot, 1), nullptr);
    // A hidden slot still counts in the lines, as in the trial balance.
    EXPECT_EQ(Record(table, "■当期純損益"), "■当期純損益,950,950");
}

// The books file of the tests and a realistic year of the fixtures, each read as
// the application reads it.
TEST(MonthlyTable, LastMonthEqualsTheTrialBalanceOfRealBooks) {
    const QString year = test::FixturePath(QStringLiteral("year_2025.dat"));
    for (const QString& path : {test::FixturePath(QStringLiteral("views_small.dat")), year}) {
        SCOPED_TRACE(path.toStdString());
        Books books;
        ReadOptions options;
        options.chartFolder = test::BinDir();
        ASSERT_TRUE(ReadAccountingFile(path, books, options).ok);
        const MonthlyTable table = ComputeMonthlyTable(books.chart, books.journal);
        AccountChart trial = books.chart;
        ComputeTotals(trial, books.journal, LastRowDateText(books.journal));
        ExpectLastMonthIsTheTrialBalance(table, trial);
        if (path == year) {
            EXPECT_EQ(table.monthCount, 12);
            EXPECT_EQ(table.MonthText(0), "2025/01");
        }
    }
}
