#include "statements/monthly_sales.h"

#include <gtest/gtest.h>

#include "statements/statements_fixture.h"

using namespace tovmira;
using namespace tovmira::statements;

// The months added up in the trial balance's reading of the journal are the months
// of a reading of their own, for a period from the books' start, one that starts
// later and one that ends early.
TEST(MonthlySales, AddedUpWithTheTrialBalanceTheyAreTheMonthsOfTheirOwnReading) {
    Books books = test::ShopYear();
    books.chart.accounts[40].opening = "1000";  // an opening sale counts in the first month
    test::AddRow(books, "2024/12/31", "0.5", 0, 40);
    const StatementPeriod periods[] = {
        {},
        {QDate(2024, 2, 1), std::nullopt},
        {std::nullopt, QDate(2024, 3, 31)},
        {QDate(2024, 3, 1), QDate(2024, 6, 30)},
    };
    for (const StatementPeriod& period : periods) {
        const PeriodFigures together =
            ComputePeriodFigures(books.chart, books.journal, period, true);
        const PeriodFigures apart = ComputePeriodFigures(books.chart, books.journal, period);
        ASSERT_TRUE(together.months.has_value());
        EXPECT_FALSE(apart.months.has_value());
        const MonthlySalesAndPurchases own = ComputeMonthlySalesAndPurchases(books.journal, apart);
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(together.months->sales[m].Units(), own.sales[m].Units()) << m;
            EXPECT_EQ(together.months->purchases[m].Units(), own.purchases[m].Units()) << m;
        }
        // The trial balance itself is the same either way.
        for (int slot = 0; slot < kSlotCount; ++slot)
            EXPECT_EQ(together.end.accounts[slot].balance, apart.end.accounts[slot].balance);
    }
    const PeriodFigures year = ComputePeriodFigures(books.chart, books.journal, {}, true);
    // January: 300,000 in cash and the opening 1,000; March: a return of 10,000.
    EXPECT_EQ(Yen(year.months->sales[0]), 301000);
    EXPECT_EQ(Yen(year.months->sales[2]), -10000);
    EXPECT_EQ(year.months->sales[11].Units(), 5000);  // 0.5 yen in ten-thousandths
}
