#include "views/period_end.h"

#include <algorithm>

#include "books/journal_row.h"
#include "platform/dates.h"

namespace tovmira {

PeriodEndFilter::PeriodEndFilter(QStringView periodEnd) {
    if (const std::optional<QDate> end = ParseStoredDate(periodEnd)) {
        limits_ = true;
        lastDay_ = end->toJulianDay();
    }
}

bool PeriodEndFilter::Counts(QStringView row) {
    if (!limits_) return true;
    const QStringView text = journal_row::DateText(row);
    if (text.size() == previousLength_ &&
        std::equal(text.begin(), text.end(), previousDate_.begin(),
                   [](QChar a, char16_t b) { return a.unicode() == b; }))
        return previousCounts_;
    const std::optional<QDate> date = journal_row::Date(row);
    previousCounts_ = date && date->toJulianDay() <= lastDay_;
    previousLength_ = text.size();
    std::transform(text.begin(), text.end(), previousDate_.begin(),
                   [](QChar c) { return c.unicode(); });
    return previousCounts_;
}

}  // namespace tovmira
