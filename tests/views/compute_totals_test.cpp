#include "views/compute_totals.h"

#include <gtest/gtest.h>

#include "views/row_builder.h"

using namespace tovmira;
using test::Row;

namespace {

struct Fixture {
    AccountChart chart = AccountChart::BuiltIn();
    Journal journal;

    Fixture& Add(const QString& row) {
        journal.Append(row);
        return *this;
    }
    const AccountChart& Compute(const QString& periodEnd = {}) {
        ComputeTotals(chart, journal, periodEnd);
        return chart;
    }
};

// opening, debit, credit, balance of a slot or statement line, joined for one compare.
template <typename Fields>
QString Fields4(const Fields& f) {
    return f.opening + u'|' + f.debit + u'|' + f.credit + u'|' + f.balance;
}

}  // namespace

TEST(ComputeTotals, EmptyJournalGivesZeroBalancesAndZeroLines) {
    Fixture books;
    const AccountChart& chart = books.Compute();
    for (int slot = 0; slot <= 85; ++slot) EXPECT_EQ(Fields4(chart.accounts[slot]), "|||0") << slot;
    EXPECT_EQ(Fields4(chart.accounts[86]), "|||");
    for (int line : {0, 1, 2, 3, 4, 10, 12})
        EXPECT_EQ(Fields4(chart.groups[line]), "0|0|0|0") << line;
    for (int line : {5, 6, 7, 8, 9, 11}) EXPECT_EQ(Fields4(chart.groups[line]), "||0|0") << line;
}

TEST(ComputeTotals, OneSaleFeedsTheAssetsAndEveryProfitLine) {
    Fixture books;
    books.Add(Row("2024/04/05", "1000", 0, 40));
    const AccountChart& chart = books.Compute("2024/12/31");
    EXPECT_EQ(Fields4(chart.accounts[0]), "|1000||1000");
    EXPECT_EQ(Fields4(chart.accounts[40]), "||1000|1000");
    for (int line : {2, 5, 6, 7, 8, 9, 11, 12}) {
        EXPECT_EQ(chart.groups[line].balance, "1000") << line;
        EXPECT_EQ(chart.groups[line].credit, "1000") << line;
    }
    EXPECT_EQ(Fields4(chart.groups[0]), "0|1000|0|1000");
    EXPECT_EQ(Fields4(chart.groups[1]), "0|0|1000|1000");
}

TEST(ComputeTotals, PeriodEndLimitsTheRowsThatCount) {
    struct Case {
        const char* periodEnd;
        bool counted;
    };
    const Case cases[] = {
        {"", true},
        {"2024/04/05", true},  // the period end day itself counts
        {"2024/04/06", true},
        {"2024/4/5", true},
        {"2024/04/04", false},
        {"2023/12/31", false},
        // A period end that is not a date limits nothing.
        {"abc", true},
        {"2024/02/30", true},
        {"2024/04/04x", true},
    };
    for (const Case& c : cases) {
        Fixture books;
        books.Add(Row("2024/04/05", "1000", 0, 40));
        const AccountChart& chart = books.Compute(QString::fromUtf8(c.periodEnd));
        EXPECT_EQ(chart.accounts[0].debit, c.counted ? "1000" : "") << c.periodEnd;
        EXPECT_EQ(chart.groups[9].balance, c.counted ? "1000" : "0") << c.periodEnd;
    }
}

TEST(ComputeTotals, RowsOutOfDateOrderAndRowsWithoutADateAreJudgedOneByOne) {
    Fixture books;
    books.Add(Row("2024/04/01", "1", 0, 40))
        .Add(Row("2024/06/01", "20", 0, 40))
        .Add(Row("2024/04/30", "300", 0, 40))
        .Add(Row("2024/13/01", "4000", 0, 40))
        .Add(Row("", "50000", 0, 40))
        .Add(Row("2024/04/02", "600000", 0, 40));
    EXPECT_EQ(books.Compute("2024/04/30").accounts[0].debit, "600301");
    EXPECT_EQ(books.Compute("").accounts[0].debit, "654321");
    EXPECT_EQ(books.Compute("not a date").accounts[0].debit, "654321");
}

TEST(ComputeTotals, EachSideAddsToTheSlotItsNumberNames) {
    struct Case {
        const char* slotText;
        int slot;  // -1: no slot
    };
    const Case cases[] = {{"86", 86}, {"9x", 9},  {"  ", 0},  {" 7", 7},
                          {"99", -1}, {"-1", -1}, {".5", -1}, {"87", -1}};
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.slotText);
        Fixture debitSide;
        debitSide.Add(test::WithSlotText(Row("2024/04/05", "1000", 0, 40), 23, text));
        Fixture creditSide;
        creditSide.Add(test::WithSlotText(Row("2024/04/05", "1000", 61, 0), 52, text));
        const AccountChart& d = debitSide.Compute();
        const AccountChart& k = creditSide.Compute();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            EXPECT_EQ(d.accounts[slot].debit, slot == c.slot ? "1000" : "") << c.slotText << slot;
            EXPECT_EQ(k.accounts[slot].credit, slot == c.slot ? "1000" : "") << c.slotText << slot;
        }
        // The other side adds all the same.
        EXPECT_EQ(d.accounts[40].credit, "1000") << c.slotText;
        EXPECT_EQ(k.accounts[61].debit, "1000") << c.slotText;
    }
}

TEST(ComputeTotals, Slot86KeepsItsTotalsButNoBalanceAndFeedsNoLine) {
    Fixture books;
    books.Add(Row("2024/04/05", "1000", 86, 86));
    const AccountChart& chart = books.Compute();
    EXPECT_EQ(Fields4(chart.accounts[86]), "|1000|1000|");
    EXPECT_EQ(Fields4(chart.groups[0]), "0|0|0|0");
    EXPECT_EQ(Fields4(chart.groups[9]), "||0|0");
}

TEST(ComputeTotals, SlotTotalsAreFixedPointAndBalancesDoublePrecision) {
    Fixture books;
    for (int i = 0; i < 11; ++i) books.Add(Row("2024/04/05", "9999999999", 0, 40));
    books.Add(Row("2024/04/05", "0.0001", 0, 40))
        .Add(Row("2024/04/05", "0.00005", 1, 40))  // each amount rounds half to even
        .Add(Row("2024/04/05", "0.00005", 1, 40))
        .Add(Row("2024/04/05", "0.00015", 2, 40))
        .Add(Row("2024/04/05", "1.23456", 2, 40));
    const AccountChart& chart = books.Compute();
    EXPECT_EQ(chart.accounts[0].debit, "109999999989.0001");
    EXPECT_EQ(chart.accounts[0].balance, "109999999989");  // 15 significant digits
    EXPECT_EQ(chart.accounts[1].debit, "0");
    EXPECT_EQ(chart.accounts[2].debit, "1.2348");
}

TEST(ComputeTotals, NegativeAndFractionalAmountsFollowTheNatureOfEachSlot) {
    Fixture books;
    books.chart.accounts[0].opening = "100.25";
    books.chart.accounts[21].opening = "-50";
    books.Add(Row("2024/04/05", "-30.5", 0, 21));
    const AccountChart& chart = books.Compute();
    EXPECT_EQ(Fields4(chart.accounts[0]), "100.25|-30.5||69.75");
    EXPECT_EQ(Fields4(chart.accounts[21]), "-50||-30.5|-80.5");
    EXPECT_EQ(chart.groups[0].balance, "69.75");
    EXPECT_EQ(chart.groups[1].balance, "-80.5");
}

TEST(ComputeTotals, ProfitLinesAddAndSubtractTheirSlots) {
    Fixture books;
    books
        .Add(Row("2024/04/05", "1000", 0, 40))  // sales
        .Add(Row("2024/04/05", "400", 51, 0))   // purchases
        .Add(Row("2024/04/05", "30", 9, 59))    // closing stock, less cost of sales
        .Add(Row("2024/04/05", "100", 61, 0))   // expenses
        .Add(Row("2024/04/05", "50", 0, 80))
        .Add(Row("2024/04/05", "20", 81, 0))
        .Add(Row("2024/04/05", "7", 0, 82))
        .Add(Row("2024/04/05", "2", 83, 0))
        .Add(Row("2024/04/05", "5", 84, 0));
    const AccountChart& chart = books.Compute();
    EXPECT_EQ(Fields4(chart.groups[3]), "0|400|30|370");
    const char* balances[] = {"1000", "370", "100", "630", "530", "560", "565", "560"};
    for (int line = 2; line <= 9; ++line)
        EXPECT_EQ(chart.groups[line].balance, balances[line - 2]) << line;
    EXPECT_EQ(Fields4(chart.groups[9]), "||560|560");
    EXPECT_EQ(Fields4(chart.groups[11]), "||560|560");
    // The books balance: assets equal liabilities, net assets and profit.
    EXPECT_EQ(chart.groups[0].balance, "560");
    EXPECT_EQ(chart.groups[1].balance, "560");
}

TEST(ComputeTotals, DeductionsFromSalesShowAsDebitOfNetSales) {
    Fixture books;
    books.Add(Row("2024/04/05", "1000", 0, 40)).Add(Row("2024/04/06", "300", 49, 0));
    EXPECT_EQ(Fields4(books.Compute().groups[2]), "0|300|1000|700");
}

TEST(ComputeTotals, LossShowsAsDebitOfTheProfitLinesAndOfLineOne) {
    Fixture books;
    books.Add(Row("2024/04/05", "1000", 0, 40)).Add(Row("2024/04/06", "1500", 61, 0));
    const AccountChart& chart = books.Compute();
    for (int line : {6, 7, 8, 9, 11}) EXPECT_EQ(Fields4(chart.groups[line]), "|500||-500") << line;
    EXPECT_EQ(Fields4(chart.groups[5]), "||1000|1000");
    EXPECT_EQ(Fields4(chart.groups[1]), "0|500|0|-500");
    EXPECT_EQ(Fields4(chart.groups[12]), "0|500|0|-500");
    EXPECT_EQ(chart.groups[0].balance, "-500");
}

TEST(ComputeTotals, ProfitBroughtForwardFeedsLinesTenTwelveAndOne) {
    Fixture books;
    books.chart.accounts[85].opening = "500";
    books.chart.accounts[0].opening = "500";
    books.Add(Row("2024/04/05", "80", 85, 0));
    const AccountChart& chart = books.Compute();
    EXPECT_EQ(Fields4(chart.groups[10]), "500|80|0|420");
    EXPECT_EQ(Fields4(chart.groups[12]), "500|80|0|420");
    EXPECT_EQ(Fields4(chart.groups[1]), "500|80|0|420");
    EXPECT_EQ(chart.groups[0].balance, "420");
}

TEST(ComputeTotals, HiddenSlotsAndLinesAreComputedLikeTheOthers) {
    Fixture books;
    books.chart.accounts[6].visible = false;
    books.chart.groups[11].visible = false;
    books.Add(Row("2024/04/05", "250", 6, 40));
    const AccountChart& chart = books.Compute();
    EXPECT_EQ(Fields4(chart.accounts[6]), "|250||250");
    EXPECT_EQ(chart.groups[0].balance, "250");
    EXPECT_EQ(chart.groups[11].balance, "250");
    EXPECT_EQ(chart.groups[1].balance, "250");
}

TEST(ComputeTotals, EveryComputationStartsFromNothing) {
    Fixture books;
    books.Add(Row("2024/04/05", "1000", 0, 40));
    books.Compute();
    books.Compute();
    EXPECT_EQ(books.chart.accounts[0].debit, "1000");
    const AccountChart& before = books.Compute("2024/04/04");
    EXPECT_EQ(Fields4(before.accounts[0]), "|||0");
    EXPECT_EQ(Fields4(before.groups[9]), "||0|0");
}
