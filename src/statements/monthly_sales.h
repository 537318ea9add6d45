#pragma once

#include <array>

#include "books/fixed4.h"
#include "books/journal.h"
#include "statements/period_figures.h"

namespace tovmira::statements {

// The sales and purchases of the period month by month, for page 2 of the
// individual forms (月別売上（収入）金額及び仕入金額): net sales of slots 40-49
// without 家事消費 (slot 43, a line of its own on the form), and net purchases of
// slots 51-58. Months are calendar months, 1月 first. Every row the trial balance
// counts in the period counts here, so the twelve months add up to the year's
// figure to the ten-thousandth: opening balances of these slots (which only a
// period from the books' start holds) count in the first month.
struct MonthlySalesAndPurchases {
    std::array<Fixed4, 12> sales{};
    std::array<Fixed4, 12> purchases{};
};

inline constexpr int kHomeUseSlot = 43;  // 家事消費 of the individual chart

MonthlySalesAndPurchases ComputeMonthlySalesAndPurchases(const Journal& journal,
                                                         const PeriodFigures& figures);

}  // namespace tovmira::statements
