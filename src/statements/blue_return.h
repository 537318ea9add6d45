#pragma once

#include "books/journal.h"
#include "statements/period_figures.h"
#include "statements/statement.h"
#include "statements/statements_settings.h"

namespace tovmira::statements {

// 青色申告特別控除 (租税特別措置法第25条の2): the amount chosen (65万円 or 55万円
// under paragraphs 3 and 4, 10万円 under paragraph 1), never more than the income
// before it; nothing when that income is not above zero. `choiceTenThousands` is
// 65, 55 or 10; any other value gives 0.
std::int64_t BlueDeduction(int choiceTenThousands, std::int64_t incomeBefore);

// The 青色申告決算書（一般用）: page 1 (損益計算書, ① to ㊺), page 2 (月別売上（収入）
// 金額及び仕入金額, 給料賃金の内訳, 専従者給与の内訳), page 3 (地代家賃の内訳,
// 利子割引料の内訳, as entered) and page 4 (貸借対照表, 期首 and 期末).
Statements ComputeBlueReturn(const Journal& journal, const PeriodFigures& figures,
                             const StatementsSettings& settings);

}  // namespace tovmira::statements
