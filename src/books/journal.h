#pragma once

#include <QList>
#include <QString>

namespace tovmira {

// The rows of the open file in order: dates never decrease, rows of one date stay
// in posting order. Only InsertByDate places a row by its date; loading appends.
class Journal {
public:
    qsizetype Count() const { return rows_.size(); }
    bool IsEmpty() const { return rows_.isEmpty(); }
    const QString& At(qsizetype index) const { return rows_.at(index); }
    const QList<QString>& Rows() const { return rows_; }

    void Append(QString row) { rows_.append(std::move(row)); }
    void Insert(qsizetype index, QString row) { rows_.insert(index, std::move(row)); }
    void RemoveAt(qsizetype index) { rows_.removeAt(index); }
    void Replace(qsizetype index, QString row) { rows_[index] = std::move(row); }
    void Swap(qsizetype a, qsizetype b) { rows_.swapItemsAt(a, b); }
    void Clear();
    void Reserve(qsizetype count) { rows_.reserve(count); }

    // -1 when no row is selected.
    qsizetype Selected() const { return selected_; }
    void SetSelected(qsizetype index) { selected_ = index; }

    // Where a new row goes: after every row of its date, before the first row of a
    // later date. Rows whose date is not a date (only a damaged file holds them)
    // are passed over like rows of the same date; a row without a date goes last.
    qsizetype InsertPosition(const QString& row) const;
    // Inserts the row at InsertPosition and returns its index.
    qsizetype InsertByDate(QString row);

private:
    QList<QString> rows_;
    qsizetype selected_ = -1;
};

}  // namespace tovmira
