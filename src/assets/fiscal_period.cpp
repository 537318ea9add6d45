#include "assets/fiscal_period.h"

namespace tovmira::assets {

FiscalPeriod PeriodOfYear(int year, int firstMonth) {
    const QDate first(year, firstMonth >= 1 && firstMonth <= 12 ? firstMonth : 1, 1);
    return {first, first.addYears(1).addDays(-1)};
}

int MonthsBetween(const QDate& from, const QDate& to) {
    if (!from.isValid() || !to.isValid() || to < from) return 0;
    const QDate end = to.addDays(1);
    int months = (end.year() - from.year()) * 12 + (end.month() - from.month());
    // addMonths keeps the day or takes the last day of a shorter month.
    while (months > 0 && from.addMonths(months) > end) --months;
    while (from.addMonths(months) < end) ++months;
    return months;
}

int MonthsOf(const FiscalPeriod& period) {
    return MonthsBetween(period.first, period.last);
}

}  // namespace tovmira::assets
