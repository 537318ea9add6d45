#pragma once

#include <QDate>
#include <QString>
#include <QStringMatcher>
#include <QStringView>
#include <optional>
#include <vector>

#include "books/fixed4.h"
#include "books/journal.h"

namespace tovmira {

// What a search by range asks of a journal row; every part is optional and the
// parts given must all hold ("and"). Dates and amounts are inclusive bounds.
struct RangeFilter {
    std::optional<QDate> from;   // the row's date on or after
    std::optional<QDate> to;     // the row's date on or before
    std::optional<Fixed4> min;   // the row's amount at least
    std::optional<Fixed4> max;   // the row's amount at most
    std::optional<int> account;  // the slot on the debit or the credit side
    QString text;                // as the journal's keyword search matches it

    bool IsEmpty() const { return !from && !to && !min && !max && !account && text.isEmpty(); }
};

// A filter made ready to test many rows: the text's variants and their skip
// tables are made once.
class RangeMatcher {
public:
    explicit RangeMatcher(const RangeFilter& filter);
    // Whether the row passes. A row whose date is not a date never passes a date
    // bound; one whose side holds no slot never passes the account.
    bool Matches(QStringView row) const;

private:
    RangeFilter filter_;
    qint64 fromDay_ = 0;
    qint64 toDay_ = 0;
    std::vector<QStringMatcher> text_;
};

struct RangeSearchResult {
    std::vector<qsizetype> rows;  // the matching rows' indexes, in journal order
    Fixed4 total;                 // the sum of their amounts
    // With an account: the sums of the rows that have it on the debit side and on
    // the credit side (a row with it on both sides counts in both).
    Fixed4 debitTotal;
    Fixed4 creditTotal;
};

// Every row of the journal that passes the filter, with the totals.
RangeSearchResult SearchJournalByRange(const Journal& journal, const RangeFilter& filter);

// An amount bound as the user types it: digits with an optional sign, point and
// fraction; commas and full-width characters are taken as their plain forms.
// Nothing for any other text.
std::optional<Fixed4> ParseAmountBound(QStringView text);

}  // namespace tovmira
