#include "yearend/opening_balances.h"

#include "platform/numeric_value.h"

namespace tovmira {

std::array<QString, kSlotCount> NextYearOpeningBalances(const AccountChart& chart,
                                                        BusinessType type) {
    const auto balance = [&chart](int slot) { return NumericValue(chart.accounts[slot].balance); };
    const double profit = NumericValue(chart.groups[11].balance);

    std::array<QString, kSlotCount> openings;
    for (int slot = 0; slot <= 39; ++slot) openings[slot] = chart.accounts[slot].balance;
    if (type == kIndividual) {
        openings[39] = NumberText(balance(39) + profit + balance(38) - balance(19));
        openings[19].clear();
        openings[38].clear();
    } else {
        openings[85] = NumberText(balance(85) + profit);
    }
    return openings;
}

}  // namespace tovmira
