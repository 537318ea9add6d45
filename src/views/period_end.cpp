#include "views/period_end.h"

#include "books/journal_row.h"
#include "platform/dates.h"

namespace tovmira {

PeriodEndFilter::PeriodEndFilter(QStringView periodEnd) {
    if (const std::optional<QDate> end = ParseStoredDate(periodEnd)) {
        limits_ = true;
        lastDay_ = end->toJulianDay();
    }
}

bool PeriodEndFilter::Counts(QStringView row) const {
    if (!limits_) return true;
    const std::optional<QDate> date = journal_row::Date(row);
    return date && date->toJulianDay() <= lastDay_;
}

}  // namespace tovmira
