#pragma once

#include <QAbstractTableModel>

namespace tovmira {

struct MonthlyTable;

// The monthly table for a table view: one row per line, a column for the labels,
// one per month and the total. Amounts are grouped by threes and right-aligned;
// statement lines stand out on the captions' colour, negative amounts in red.
class MonthlyTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit MonthlyTableModel(const MonthlyTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const MonthlyTable& table_;
};

}  // namespace tovmira
