/*
 * Checks the opening balances derived for the next year from a chart whose balances are texts:
 * which slots carry their balance over, which come out empty, and how the owner's accounts and the
 * profit brought forward are combined for each business type.
 */
#include "yearend/opening_balances.h"

#include <gtest/gtest.h>

using namespace tovmira;

namespace {

// Every slot shows a distinct balance (slot number × 1000) and the year's profit
// is 7; the rules for the owner's accounts and the profit brought forward differ
// by business type.
AccountChart ChartWithBalances() {
    AccountChart chart = AccountChart::BuiltIn();
    for (int slot = 0; slot < kSlotCount; ++slot)
        chart.accounts[slot].balance = QString::number(slot * 1000);
    // Group 11 holds the year's profit, which is added into slot 85, or into slot 39 for
    // individuals.
    chart.groups[11].balance = QStringLiteral("7");
    return chart;
}

}  // namespace

TEST(NextYearOpeningBalances, OwnerAccountsAndProfitBroughtForwardPerBusinessType) {
    struct Case {
        BusinessType type;
        const char* slot19;
        const char* slot38;
        const char* slot39;
        const char* slot85;
    };
    const Case cases[] = {
        {kCorporate, "19000", "38000", "39000", "85007"},
        {kNonProfit, "19000", "38000", "39000", "85007"},
        // 39000 + 7 + 38000 - 19000
        {kIndividual, "", "", "58007", ""},
    };
    const AccountChart chart = ChartWithBalances();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto openings = NextYearOpeningBalances(chart, c.type);
        EXPECT_EQ(openings[0], "0");
        EXPECT_EQ(openings[37], "37000");
        EXPECT_EQ(openings[19], c.slot19);
        EXPECT_EQ(openings[38], c.slot38);
        EXPECT_EQ(openings[39], c.slot39);
        EXPECT_EQ(openings[85], c.slot85);
        // Slots 40 to 84 and slot 86 never carry a balance forward, whatever the type.
        for (int slot = 40; slot <= 84; ++slot) EXPECT_EQ(openings[slot], "") << slot;
        EXPECT_EQ(openings[86], "");
    }
}

TEST(NextYearOpeningBalances, BalanceTextsAreCarriedAsShown) {
    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[3].balance = QStringLiteral("-12.5");
    chart.accounts[85].balance.clear();  // empty reads as 0
    chart.groups[11].balance = QStringLiteral("-0.25");
    // Texts pass through without reformatting, and an empty slot 85 plus a profit of -0.25 gives
    // "-0.25".
    const auto openings = NextYearOpeningBalances(chart, kCorporate);
    EXPECT_EQ(openings[3], "-12.5");
    EXPECT_EQ(openings[4], "");
    EXPECT_EQ(openings[85], "-0.25");
}
