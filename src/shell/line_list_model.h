#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include "books/journal.h"

namespace tovmira {

// The journal rows or the ledger lines as a list model. One inserted, removed or
// replaced line is passed on as just that, so the view keeps its scroll position
// and selection; anything else resets.
//
// The journal is followed by its stamp and last edit: a post costs the same in a
// journal of any size. The model keeps its own list of the rows (the strings
// themselves are shared), never the journal's list, which the next change would
// otherwise copy whole.
//
// Ledger lines are built anew as a list: the model keeps a shallow copy of it, so
// a changed list is told from an unchanged one by its data pointer, and a change
// is found by comparing the lines' own data pointers.
class LineListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void ShowJournal(const Journal& journal);
    void SetLines(const QList<QString>& lines);
    const QList<QString>& lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    bool FollowEdit(const Journal& journal);

    QList<QString> lines_;
    // The stamp of the journal shown; 0 when lines were set instead.
    quint64 journalStamp_ = 0;
};

}  // namespace tovmira
