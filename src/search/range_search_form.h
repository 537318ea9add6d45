#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "books/journal.h"
#include "search/range_filter.h"

namespace tovmira {

// The fields of the search window as typed: dates in any form the date field
// takes, amounts as numbers, the account as a slot (-1 for any), and the text.
// Empty fields leave their part out.
struct RangeSearchInputs {
    QString from;
    QString to;
    QString min;
    QString max;
    int account = -1;
    QString text;
};

// The filter of the fields, or the message that names the first field that is not
// what it should be (the filter is then empty).
struct RangeSearchRequest {
    std::optional<RangeFilter> filter;
    QString problem;
};
RangeSearchRequest ReadRangeSearch(const RangeSearchInputs& inputs, const QDate& today);

// The examples the empty date fields show: the first and the last day of the month
// of the journal's first dated row (the books' own year), or of today's month for
// a journal without one; written as the date field takes them (2024/4/1).
struct RangeSearchDateExamples {
    QString from;
    QString to;
};
RangeSearchDateExamples DateExamplesOf(const Journal& journal, const QDate& today);

// The line under the matches: how many, their amounts' sum, and with an account
// its debit-side and credit-side sums; amounts with thousands separators.
QString RangeSearchSummary(const RangeSearchResult& result, bool withAccount);

}  // namespace tovmira
