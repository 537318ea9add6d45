#include "books/journal.h"

#include "books/journal_row.h"

namespace tovmira {

namespace {

// Negative when a is earlier than b, positive when later, 0 when the same day or
// when either is not a date.
qint64 CompareDays(const std::optional<QDate>& a, const std::optional<QDate>& b) {
    if (!a || !b) return 0;
    return b->daysTo(*a);
}

}  // namespace

void Journal::Clear() {
    rows_.clear();
    selected_ = -1;
}

qsizetype Journal::InsertPosition(const QString& row) const {
    if (rows_.isEmpty()) return 0;
    const std::optional<QDate> date = journal_row::Date(row);
    const std::optional<QDate> last = journal_row::Date(rows_.last());
    if (!date || (last && CompareDays(date, last) >= 0)) return rows_.size();
    qsizetype position = 0;
    for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
        const qint64 order = CompareDays(journal_row::Date(rows_[i]), date);
        if (position > 0 && order < 0) break;
        if (order > 0) position = i;
    }
    return position;
}

qsizetype Journal::InsertByDate(QString row) {
    const qsizetype position = InsertPosition(row);
    rows_.insert(position, std::move(row));
    return position;
}

}  // namespace tovmira
