#include "statements/monthly_sales.h"

#include "books/journal_row.h"
#include "views/period_end.h"

namespace tovmira::statements {

namespace {

// Net sales move with the credit side of slots 40-49 (a deduction from sales, 48
// and 49, is debited), net purchases with the debit side of slots 51-58 (the
// deduction 58 is credited); slot 50, the opening stock, is no purchase.
bool IsSalesSlot(int slot) {
    return slot >= 40 && slot <= 49 && slot != kHomeUseSlot;
}
bool IsPurchaseSlot(int slot) {
    return slot >= 51 && slot <= 58;
}

}  // namespace

MonthsOfRows::MonthsOfRows(QDate from, bool startsLater)
    : firstMonth_(from.isValid() ? from.month() - 1 : 0),
      startsLater_(startsLater),
      firstDay_(startsLater ? from.toJulianDay() : 0) {}

// The date of a row, parsed once for each run of rows of one date text: a journal
// holds many rows a day, and parsing dominated the pass.
const std::optional<QDate>& MonthsOfRows::DateOf(QStringView row) {
    const QStringView text = journal_row::DateText(row);
    if (!known_ || text != previous_) {
        previous_ = text.toString();
        date_ = journal_row::Date(row);
        known_ = true;
    }
    return date_;
}

void MonthsOfRows::Add(const QString& row, std::optional<int> debit, std::optional<int> credit,
                       Fixed4 amount) {
    const bool sales = (debit && IsSalesSlot(*debit)) || (credit && IsSalesSlot(*credit));
    const bool purchases = (debit && IsPurchaseSlot(*debit)) || (credit && IsPurchaseSlot(*credit));
    if (!sales && !purchases) return;
    const std::optional<QDate>& date = DateOf(row);
    // A start given: the rows before it are in the start's figures.
    if (startsLater_ && (!date || date->toJulianDay() < firstDay_)) return;
    const int month = date ? date->month() - 1 : firstMonth_;
    if (credit && IsSalesSlot(*credit)) months_.sales[month] += amount;
    if (debit && IsSalesSlot(*debit)) months_.sales[month] -= amount;
    if (debit && IsPurchaseSlot(*debit)) months_.purchases[month] += amount;
    if (credit && IsPurchaseSlot(*credit)) months_.purchases[month] -= amount;
}

MonthlySalesAndPurchases MonthsOfRows::Finish(const PeriodFigures& figures) const {
    MonthlySalesAndPurchases months = months_;
    if (!startsLater_) {
        for (int slot = 40; slot <= 47; ++slot)
            if (IsSalesSlot(slot)) months.sales[firstMonth_] += figures.Opening(slot);
        months.sales[firstMonth_] -= figures.Opening(48) + figures.Opening(49);
        for (int slot = 51; slot <= 57; ++slot)
            months.purchases[firstMonth_] += figures.Opening(slot);
        months.purchases[firstMonth_] -= figures.Opening(58);
    }
    return months;
}

MonthlySalesAndPurchases ComputeMonthlySalesAndPurchases(const Journal& journal,
                                                         const PeriodFigures& figures) {
    if (figures.months) return *figures.months;
    MonthsOfRows months(figures.from, figures.startsLater);
    PeriodEndFilter period(figures.periodEnd);
    for (const QString& row : journal.Rows()) {
        const std::optional<int> debit = journal_row::DebitSlot(row);
        const std::optional<int> credit = journal_row::CreditSlot(row);
        if (!debit && !credit) continue;
        if (!period.Counts(row)) continue;
        months.Add(row, debit, credit, journal_row::Amount(row));
    }
    return months.Finish(figures);
}

}  // namespace tovmira::statements
