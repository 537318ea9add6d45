#pragma once

#include <cstdint>
#include <vector>

#include "books/journal.h"
#include "statements/period_figures.h"
#include "statements/statement.h"
#include "statements/statements_settings.h"

namespace tovmira::statements {

// 事業専従者控除 of a filer without the blue return (所得税法第57条第3項): for each
// family employee who worked in the business for more than six months of the year
// (所得税法施行令第165条), the lower of 86万円 for the spouse or 50万円 for another
// relative, and the income before the deduction divided by the number of family
// employees plus one (cut to whole yen). Nothing when that income is not above
// zero. The rows are the 専従者 breakdown rows: the detail holds the months worked
// and then the relationship ("12 配偶者"); a detail naming 配偶者, 妻 or 夫 is the
// spouse; a detail without months is taken as the whole year.
std::int64_t FamilyEmployeeDeduction(const std::vector<BreakdownRow>& familyEmployees,
                                     std::int64_t incomeBefore);

// The 収支内訳書（一般用）: page 1 (① to ㉑, the wages of family employees left
// out of the expenses for 専従者控除) and page 2 (給料賃金の内訳, 専従者の内訳,
// 地代家賃の内訳), from the same figures as the blue form.
Statements ComputeWhiteReturn(const Journal& journal, const PeriodFigures& figures,
                              const StatementsSettings& settings);

}  // namespace tovmira::statements
