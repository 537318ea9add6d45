#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "books/journal.h"
#include "statements/individual_lines.h"
#include "statements/period_figures.h"
#include "statements/statements_settings.h"

namespace tovmira::statements {

// The figures both individual forms are drawn from, in whole yen: each line the
// books feed is its slots' exact sum rounded (see Yen); totals are sums of these.
struct IndividualFigures {
    std::array<std::int64_t, 12> sales{};      // by month, without 家事消費
    std::array<std::int64_t, 12> purchases{};  // by month
    std::int64_t homeUse = 0;                  // 家事消費, slot 43
    std::int64_t otherIncome = 0;              // 雑収入, slot 80 (and 82, unused by the chart)
    std::int64_t openingStock = 0;             // slot 50
    std::int64_t closingStock = 0;             // slot 59
    ExpensePlacement placement;
    std::map<int, std::int64_t> lineAmounts;  // by blue number
    std::vector<std::int64_t> blankAmounts;   // one per placement.blankSlots

    std::int64_t SalesOfMonths() const;
    std::int64_t PurchasesOfMonths() const;
    std::int64_t Line(int blue) const;
    std::vector<int> SlotsOfLine(int blue) const;
};

// blankCount: the blank expense lines of the form. excludedLines: lines of the blue
// form the other form has no place for; slots moved there are placed as if not moved.
IndividualFigures ComputeIndividualFigures(const Journal& journal, const PeriodFigures& figures,
                                           const StatementsSettings& settings, int blankCount);

// Slots of the sales, other income and purchase lines.
std::vector<int> SalesSlots();        // 40-42, 44-49
std::vector<int> OtherIncomeSlots();  // 80, 82
std::vector<int> PurchaseSlots();     // 51-58

}  // namespace tovmira::statements
