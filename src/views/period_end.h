#pragma once

#include <QStringView>
#include <array>

namespace tovmira {

// Which journal rows a period end lets count. An empty period end, or one that is
// not a date, limits nothing: every row counts. Otherwise a row counts when its
// date is a date on or before the period end; a row whose date is not a date does
// not count. The period end is parsed once; rows compare as day numbers.
class PeriodEndFilter {
public:
    explicit PeriodEndFilter(QStringView periodEnd);

    bool Counts(QStringView row);

private:
    bool limits_ = false;
    qint64 lastDay_ = 0;  // Julian day of the period end
    // Rows of one day follow each other, so the answer for the previous date text
    // is kept and reused while the text stays the same.
    std::array<char16_t, 10> previousDate_{};
    qsizetype previousLength_ = -1;
    bool previousCounts_ = false;
};

}  // namespace tovmira
