#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tovmira {

// The last change of a journal's rows, for a view that follows them: one row
// inserted or removed at first, or the rows first..last replaced in place. Any
// other change (loading, clearing) is Other and makes a view show the rows anew.
struct JournalEdit {
    enum class Kind { Other, Inserted, Removed, Replaced };
    Kind kind = Kind::Other;
    qsizetype first = 0;
    qsizetype last = -1;
    // The journal's stamp before the change.
    quint64 before = 0;
};

// The rows of the open file in order: dates never decrease, rows of one date stay
// in posting order. Only InsertByDate places a row by its date; loading appends.
class Journal {
public:
    qsizetype Count() const { return rows_.size(); }
    bool IsEmpty() const { return rows_.isEmpty(); }
    const QString& At(qsizetype index) const { return rows_.at(index); }
    const QList<QString>& Rows() const { return rows_; }

    void Append(QString row) {
        rows_.append(std::move(row));
        ChangedOtherwise();
    }
    void Insert(qsizetype index, QString row);
    void RemoveAt(qsizetype index);
    void Replace(qsizetype index, QString row);
    void Swap(qsizetype a, qsizetype b);
    void Clear();
    void Reserve(qsizetype count) { rows_.reserve(count); }

    // Every change of the rows gives the journal a new stamp, unique in the
    // program, and is recorded as its last edit. A view that showed the rows at one
    // stamp follows the next change by that edit alone, without comparing the rows
    // or holding on to them (a list shared with a view would be copied whole by the
    // next change). Copies of a journal share its stamp until either changes.
    quint64 Stamp() const;
    const JournalEdit& LastEdit() const { return edit_; }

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
    void Edited(JournalEdit::Kind kind, qsizetype first, qsizetype last, quint64 before);
    // Loading appends a row at a time: those changes only drop the stamp, and the
    // next call of Stamp() draws a new one.
    void ChangedOtherwise() {
        stamp_ = 0;
        edit_ = {};
    }

    QList<QString> rows_;
    qsizetype selected_ = -1;
    mutable quint64 stamp_ = 0;
    JournalEdit edit_;
};

}  // namespace tovmira
