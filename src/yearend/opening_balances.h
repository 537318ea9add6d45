#pragma once

#include <QString>
#include <array>

#include "books/account_chart.h"
#include "books/business_type.h"

namespace tovmira {

// The next year's opening balances from the balances the chart shows and the
// balance of statement line 11 (the profit of the year). Slots 00-39 carry their
// balance text as it is; every other slot starts empty, except the profit brought
// forward: slot 85 takes the year's profit for corporate and non-profit books,
// while individual books roll the profit, the owner's drawings (19) and the
// owner's contributions (38) into the capital (39) and leave 19, 38 and 85 empty.
std::array<QString, kSlotCount> NextYearOpeningBalances(const AccountChart& chart,
                                                        BusinessType type);

}  // namespace tovmira
