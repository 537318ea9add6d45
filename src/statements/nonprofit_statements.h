#pragma once

#include <cstdint>
#include <map>

#include "statements/period_figures.h"
#include "statements/statement.h"
#include "statements/statements_settings.h"

namespace tovmira::statements {

// The statements a non-profit body presents from the non-profit chart:
// 収支決算書 (予算額, 決算額, 差異 = 予算額 − 決算額, for every line), 次年度収支予算書
// (本年度予算額, 次年度予算額, 増減 = 次年度 − 本年度) and 財産目録 (the assets and
// liabilities at the period end and the net assets, 正味財産). The totals take the
// chart's captions (経常収入計, 当期収支差額 ...). A line of a slot that deducts
// (事業収入値引, 事業費戻入) shows its figures below zero. A slot has a line when
// it has a figure in either column; the totals always have theirs.
Statements ComputeNonProfitStatements(const PeriodFigures& figures,
                                      const StatementsSettings& settings);

// The next year's budget proposed from this year: by slot, the amount entered for
// the next year, else this year's figure (決算額). Every slot of the statement
// appears, the profit brought forward (slot 85) with this year's 次期繰越収支差額.
std::map<int, std::int64_t> ProposedNextBudget(const PeriodFigures& figures,
                                               const StatementsSettings& settings);

}  // namespace tovmira::statements
