#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace tovmira {

// The journal rows or the ledger lines as a list model. It keeps a shallow copy
// of the list it shows: the copy costs nothing, and the first change the books
// make to their list detaches it, so a changed list is told from an unchanged one
// by its data pointer. A change is then found by comparing the lines' own data
// pointers, and one inserted, removed or replaced line is passed on as just that,
// so the view keeps its scroll position and selection; anything else resets.
class LineListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void SetLines(const QList<QString>& lines);
    const QList<QString>& lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<QString> lines_;
};

}  // namespace tovmira
