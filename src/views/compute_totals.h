#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

#include "books/account_chart.h"
#include "books/fixed4.h"
#include "books/journal.h"

namespace tovmira {

// Rewrites the computed texts of the chart from nothing: every slot's debit total,
// credit total and balance, and the four amounts of the 13 statement lines. Slot
// totals add up the rows that the period end lets count (see PeriodEndFilter) in
// fixed point; balances and statement lines are worked out in double precision from
// the numeric values of the texts, as the panel shows them. Opening balances, names,
// captions and visibility are inputs and stay as they are.
void ComputeTotals(AccountChart& chart, const Journal& journal, QStringView periodEnd);

// A row the totals count, with its slots and amount as they were read.
using CountedRow = std::function<void(const QString& row, std::optional<int> debitSlot,
                                      std::optional<int> creditSlot, Fixed4 amount)>;
// ComputeTotals that also hands every row it adds up to `each`, so that figures
// following the same rows (the months of the year's statements) need no second
// reading of the journal.
void ComputeTotals(AccountChart& chart, const Journal& journal, QStringView periodEnd,
                   const CountedRow& each);

// The part of ComputeTotals after the rows are added up: from the opening, debit
// and credit texts of the slots, every slot's balance and the four amounts of the
// statement lines. Figures worked out elsewhere from slot totals (the month ends of
// the monthly table) come out as the trial balance shows them, to the last digit.
void ComputeBalancesAndLines(AccountChart& chart);

}  // namespace tovmira
