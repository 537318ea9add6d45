#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "books/account_chart.h"
#include "books/journal.h"

namespace tovmira {

// No more months than this are shown; a longer journal shows its last months.
inline constexpr int kMaxMonthColumns = 24;

// One line of the monthly table: a slot in use or a statement line.
struct MonthlyLine {
    enum class Kind { Slot, Statement };
    Kind kind = Kind::Slot;
    int index = 0;  // slot 0-85 or statement line 0-12
    // The slot's account item text or the line's caption, trimmed at both ends.
    QString label;
    // Profit-and-loss lines show what each month moved, balance-sheet lines the
    // balance at each month's end.
    bool movement = false;
    QStringList months;  // plain decimal texts, one per month shown
    // The trial balance's balance at the end of the last month: for a movement line
    // the sum of its months, for a balance line the balance of the last month.
    QString total;
};

// The year month by month, from the month of the first journal row to the month of
// the last, worked out from the same slot totals as the trial balance: each month's
// end is the trial balance with the period end on that month's last day (the last
// month's end on the last row's date), so the last month and the total column equal
// the trial balance the screen shows after the last row, to the last digit.
struct MonthlyTable {
    QDate firstMonth;  // the first day of the first month shown; null without months
    int monthCount = 0;
    // Every visible slot in use (an opening balance, or a row) and every visible
    // statement line, in the order of the trial balance's CSV.
    std::vector<MonthlyLine> lines;
    // The month-end trial balances, and the trial balances of each month's rows
    // alone (the first month also holding the opening balances and any row before
    // it): every slot and line, visible or not.
    std::vector<AccountChart> monthEnds;
    std::vector<AccountChart> movements;
    // Rows the trial balance counts that are dated before the first month shown (a
    // damaged date, or a journal longer than the months shown): they are counted in
    // the first month.
    qsizetype rowsBeforeFirstMonth = 0;
    // Rows the trial balance leaves out, here too: dated after the last row, or
    // without a date.
    qsizetype rowsLeftOut = 0;

    QDate Month(int column) const { return firstMonth.addMonths(column); }
    // "yyyy/mm".
    QString MonthText(int column) const;
    const MonthlyLine* Find(MonthlyLine::Kind kind, int index) const;
};

// Reads the journal once. The months end at the month of the last row's date, the
// trial balance's period end when its screen is selected; rows after that date or
// without a date count nowhere, as there.
MonthlyTable ComputeMonthlyTable(const AccountChart& chart, const Journal& journal);

// Whether a slot's figures are a profit-and-loss movement (slots 40-84) rather
// than a balance-sheet balance (slots 0-39 and 85).
bool IsProfitAndLossSlot(int slot);
bool IsProfitAndLossLine(int line);

}  // namespace tovmira
