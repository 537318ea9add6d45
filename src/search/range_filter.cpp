#include "search/range_filter.h"

#include "books/journal_row.h"
#include "platform/text.h"
#include "posting/journal_search.h"

namespace tovmira {

namespace {

// The day of a row's date, read straight from the usual yyyy/mm/dd form; any
// other form goes through the general reading of stored dates.
std::optional<qint64> RowDay(QStringView row) {
    if (row.size() >= 10 && row[4] == u'/' && row[7] == u'/') {
        int digits[8];
        int n = 0;
        for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) {
            const char16_t c = row[i].unicode();
            if (c < u'0' || c > u'9') break;
            digits[n++] = c - u'0';
        }
        if (n == 8 && (row.size() == 10 || row[10] == u' ')) {
            const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
            const int month = digits[4] * 10 + digits[5];
            const int day = digits[6] * 10 + digits[7];
            if (!QDate::isValid(year, month, day)) return std::nullopt;
            return QDate(year, month, day).toJulianDay();
        }
    }
    const std::optional<QDate> date = journal_row::Date(row);
    if (!date) return std::nullopt;
    return date->toJulianDay();
}

}  // namespace

RangeMatcher::RangeMatcher(const RangeFilter& filter) : filter_(filter) {
    if (filter_.from) fromDay_ = filter_.from->toJulianDay();
    if (filter_.to) toDay_ = filter_.to->toJulianDay();
    if (!filter_.text.isEmpty())
        for (const QString& variant : SearchVariants(filter_.text))
            text_.emplace_back(variant, Qt::CaseSensitive);
}

bool RangeMatcher::Matches(QStringView row) const {
    if (filter_.account) {
        const int slot = *filter_.account;
        if (journal_row::DebitSlot(row) != slot && journal_row::CreditSlot(row) != slot)
            return false;
    }
    if (filter_.min || filter_.max) {
        const Fixed4 amount = journal_row::Amount(row);
        if (filter_.min && amount < *filter_.min) return false;
        if (filter_.max && amount > *filter_.max) return false;
    }
    if (filter_.from || filter_.to) {
        const std::optional<qint64> day = RowDay(row);
        if (!day) return false;
        if (filter_.from && *day < fromDay_) return false;
        if (filter_.to && *day > toDay_) return false;
    }
    if (!filter_.text.isEmpty()) {
        bool found = false;
        for (const QStringMatcher& matcher : text_)
            if (matcher.indexIn(row) >= 0) {
                found = true;
                break;
            }
        if (!found) return false;
    }
    return true;
}

RangeSearchResult SearchJournalByRange(const Journal& journal, const RangeFilter& filter) {
    RangeSearchResult result;
    const RangeMatcher matcher(filter);
    const QList<QString>& rows = journal.Rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString& row = rows[i];
        if (!matcher.Matches(row)) continue;
        result.rows.push_back(i);
        const Fixed4 amount = journal_row::Amount(row);
        result.total += amount;
        if (filter.account) {
            if (journal_row::DebitSlot(row) == filter.account) result.debitTotal += amount;
            if (journal_row::CreditSlot(row) == filter.account) result.creditTotal += amount;
        }
    }
    return result;
}

std::optional<Fixed4> ParseAmountBound(QStringView text) {
    QString plain = ToNarrow(Trimmed(text).toString());
    plain.remove(u',');
    qsizetype i = 0;
    if (i < plain.size() && (plain[i] == u'-' || plain[i] == u'+')) ++i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < plain.size(); ++i) {
        if (plain[i] >= u'0' && plain[i] <= u'9') {
            ++digits;
        } else if (plain[i] == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // More digits than any amount of a row can hold would overflow the count.
    if (digits == 0 || digits > 14) return std::nullopt;
    return Fixed4::FromText(plain);
}

}  // namespace tovmira
