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

// The date of a row, parsed once for each run of rows of one date text: a journal
// holds many rows a day, and parsing dominated the pass.
class RowDates {
public:
    const std::optional<QDate>& Of(QStringView row) {
        const QStringView text = journal_row::DateText(row);
        if (!known_ || text != previous_) {
            previous_ = text.toString();
            date_ = journal_row::Date(row);
            known_ = true;
        }
        return date_;
    }

private:
    bool known_ = false;
    QString previous_;
    std::optional<QDate> date_;
};

}  // namespace

MonthlySalesAndPurchases ComputeMonthlySalesAndPurchases(const Journal& journal,
                                                         const PeriodFigures& figures) {
    MonthlySalesAndPurchases months;
    const int firstMonth = figures.from.isValid() ? figures.from.month() - 1 : 0;
    if (!figures.startsLater) {
        for (int slot = 40; slot <= 47; ++slot)
            if (IsSalesSlot(slot)) months.sales[firstMonth] += figures.Opening(slot);
        months.sales[firstMonth] -= figures.Opening(48) + figures.Opening(49);
        for (int slot = 51; slot <= 57; ++slot)
            months.purchases[firstMonth] += figures.Opening(slot);
        months.purchases[firstMonth] -= figures.Opening(58);
    }
    const qint64 firstDay = figures.startsLater ? figures.from.toJulianDay() : 0;
    PeriodEndFilter period(figures.periodEnd);
    RowDates dates;
    for (const QString& row : journal.Rows()) {
        const std::optional<int> debit = journal_row::DebitSlot(row);
        const std::optional<int> credit = journal_row::CreditSlot(row);
        const bool sales = (debit && IsSalesSlot(*debit)) || (credit && IsSalesSlot(*credit));
        const bool purchases =
            (debit && IsPurchaseSlot(*debit)) || (credit && IsPurchaseSlot(*credit));
        if (!sales && !purchases) continue;
        if (!period.Counts(row)) continue;
        const std::optional<QDate>& date = dates.Of(row);
        // A start given: the rows before it are in the start's figures.
        if (figures.startsLater && (!date || date->toJulianDay() < firstDay)) continue;
        const int month = date ? date->month() - 1 : firstMonth;
        const Fixed4 amount = journal_row::Amount(row);
        if (credit && IsSalesSlot(*credit)) months.sales[month] += amount;
        if (debit && IsSalesSlot(*debit)) months.sales[month] -= amount;
        if (debit && IsPurchaseSlot(*debit)) months.purchases[month] += amount;
        if (credit && IsPurchaseSlot(*credit)) months.purchases[month] -= amount;
    }
    return months;
}

}  // namespace tovmira::statements
