#include "views/period_end.h"

#include <algorithm>
#include <cstring>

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
    // An empty text has no characters to compare (and may have no storage at all).
    if (text.size() == previousLength_ &&
        (text.isEmpty() ||
         std::memcmp(text.utf16(), previousDate_.data(), text.size() * sizeof(char16_t)) == 0))
        return previousCounts_;
    const std::optional<QDate> date = journal_row::Date(row);
    previousCounts_ = date && date->toJulianDay() <= lastDay_;
    previousLength_ = text.size();
    std::copy_n(text.utf16(), text.size(), previousDate_.begin());
    return previousCounts_;
}

}  // namespace tovmira
