#pragma once

#include <QDate>
#include <array>
#include <cstdint>
#include <optional>

#include "books/account_chart.h"
#include "books/fixed4.h"
#include "books/journal.h"
#include "statements/sales_months.h"

namespace tovmira::statements {

// The period the statements cover. Without a start they begin with the books'
// opening balances; without an end they end with the last row's date, as the
// trial-balance screen does when it is selected.
struct StatementPeriod {
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// A whole number of yen from an amount of the books, which hold four decimals:
// rounded half away from zero (四捨五入), 0.5 yen up and -0.5 yen down. The
// statements round each figure they take from the books on its own and work out
// every total from the rounded figures, so that each printed form adds up; in
// books of whole yen (the usual case) every total equals the trial balance's.
std::int64_t Yen(Fixed4 amount);

// The figures of the statements, taken from the trial balance (ComputeTotals) so
// that every statement total is the trial balance's line: the trial balance at the
// period's end, and the one just before its start.
struct PeriodFigures {
    AccountChart start;        // opening balances, or the trial balance of the day before `from`
    AccountChart end;          // the trial balance up to the period end
    bool startsLater = false;  // a start was given: the profit-and-loss figures are
                               // the end's less the start's
    QDate from;                // the dates printed: the start given or the first row's date
    QDate to;                  // the end given or the last row's date
    QString periodEnd;         // the period end text the end's trial balance was worked out with
    // The months of the individual forms, when they were asked for: added up in the
    // same reading of the journal as the end's trial balance.
    std::optional<MonthlySalesAndPurchases> months;

    // Balance-sheet figures: a slot's balance at the start and at the end.
    Fixed4 Opening(int slot) const { return opening_[slot]; }
    Fixed4 Closing(int slot) const { return closing_[slot]; }
    // A profit-and-loss slot's figure for the period.
    Fixed4 Movement(int slot) const {
        return startsLater ? closing_[slot] - opening_[slot] : closing_[slot];
    }
    // The balance of a statement line of the trial balance at the end.
    Fixed4 EndLine(int line) const { return endLines_[line]; }
    Fixed4 StartLine(int line) const { return startLines_[line]; }

    void Cache();

private:
    std::array<Fixed4, kSlotCount> opening_{};
    std::array<Fixed4, kSlotCount> closing_{};
    std::array<Fixed4, kGroupCount> startLines_{};
    std::array<Fixed4, kGroupCount> endLines_{};
};

// `withMonths`: the months of the individual forms too, in the same reading of the
// journal.
PeriodFigures ComputePeriodFigures(const AccountChart& chart, const Journal& journal,
                                   const StatementPeriod& period, bool withMonths = false);

}  // namespace tovmira::statements
