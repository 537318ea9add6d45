#include "books/journal.h"

#include <algorithm>
#include <atomic>

#include "books/journal_row.h"

namespace tovmira {

namespace {

// Negative when a is earlier than b, positive when later, 0 when the same day or
// when either is not a date.
qint64 CompareDays(const std::optional<QDate>& a, const std::optional<QDate>& b) {
    if (!a || !b) return 0;
    return b->daysTo(*a);
}

quint64 NewStamp() {
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

quint64 Journal::Stamp() const {
    if (stamp_ == 0) stamp_ = NewStamp();
    return stamp_;
}

void Journal::Edited(JournalEdit::Kind kind, qsizetype first, qsizetype last, quint64 before) {
    edit_ = {kind, first, last, before};
    stamp_ = NewStamp();
}

void Journal::Insert(qsizetype index, QString row) {
    const quint64 before = Stamp();
    rows_.insert(index, std::move(row));
    Edited(JournalEdit::Kind::Inserted, index, index, before);
}

void Journal::RemoveAt(qsizetype index) {
    const quint64 before = Stamp();
    rows_.removeAt(index);
    Edited(JournalEdit::Kind::Removed, index, index, before);
}

void Journal::Replace(qsizetype index, QString row) {
    const quint64 before = Stamp();
    rows_[index] = std::move(row);
    Edited(JournalEdit::Kind::Replaced, index, index, before);
}

void Journal::Swap(qsizetype a, qsizetype b) {
    const quint64 before = Stamp();
    rows_.swapItemsAt(a, b);
    Edited(JournalEdit::Kind::Replaced, std::min(a, b), std::max(a, b), before);
}

void Journal::Clear() {
    rows_.clear();
    selected_ = -1;
    ChangedOtherwise();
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
    Insert(position, std::move(row));
    return position;
}

}  // namespace tovmira
