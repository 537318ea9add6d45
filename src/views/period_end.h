#pragma once

#include <QStringView>

namespace tovmira {

// Which journal rows a period end lets count. An empty period end, or one that is
// not a date, limits nothing: every row counts. Otherwise a row counts when its
// date is a date on or before the period end; a row whose date is not a date does
// not count. The period end is parsed once; rows compare as day numbers.
class PeriodEndFilter {
public:
    explicit PeriodEndFilter(QStringView periodEnd);

    // False when every row counts.
    bool Limits() const { return limits_; }
    bool Counts(QStringView row) const;

private:
    bool limits_ = false;
    qint64 lastDay_ = 0;  // Julian day of the period end
};

}  // namespace tovmira
