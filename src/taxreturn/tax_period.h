#pragma once

#include <QDate>
#include <optional>

#include "books/business_type.h"
#include "books/journal.h"

namespace tovmira::taxreturn {

// The days whose rows the return counts, both ends included.
struct TaxReturnPeriod {
    QDate from;
    QDate to;

    friend bool operator==(const TaxReturnPeriod&, const TaxReturnPeriod&) = default;
};

// The months of a period as the law counts them for converting its sales to a
// year: by the calendar from the first day, a part month left at the end counting
// as one. 2026/04/15-2026/10/14 is six months, 2026/01/31-2026/02/28 one.
int LawMonths(const TaxReturnPeriod& period);

// The taxable period proposed for books whose period was never kept; none when no
// row has a date. An individual's taxable period is the calendar year (消費税法
// 第19条第1項第1号): the year that holds most of the dated rows. A corporation's
// or another body's is its fiscal year (同項第2号): twelve months from the first
// day of the month of the earliest row.
std::optional<TaxReturnPeriod> ProposedPeriod(BusinessType type, const Journal& journal);

// The taxable period that follows one: from the next day to a year after its
// last day. A short first period is followed by a full year.
TaxReturnPeriod NextPeriod(const TaxReturnPeriod& period);

}  // namespace tovmira::taxreturn
