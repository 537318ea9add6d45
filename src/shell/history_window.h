#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>

#include "history/change_record.h"
#include "history/history_table.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace tovmira {

class AppState;

// The history lines as a table: saved, changed, kind, row, then what stood before
// ("旧") and after ("新") on a table row each, one above the other, so that a
// correction shows its two rows character under character.
class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;
    void SetLines(QList<HistoryLine> lines);
    const QList<HistoryLine>& lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Shown {
        qsizetype line;
        bool old;
    };
    QList<HistoryLine> lines_;
    QList<Shown> shown_;
};

// The correction history of the open books, newest change first, narrowed by a
// range of days and a text, with its CSV export. It reads the history file each
// time it is shown or the filter changes; the window changes nothing.
class HistoryWindow : public QDialog {
    Q_OBJECT

public:
    explicit HistoryWindow(AppState& state, QWidget* parent = nullptr);

    // Reads the history again and lists what passes the filter.
    void Reload();

    QLineEdit* fromBox() const { return from_; }
    QLineEdit* toBox() const { return to_; }
    QLineEdit* textBox() const { return text_; }
    QTableView* table() const { return table_; }
    QLabel* statusLabel() const { return status_; }
    const HistoryTableModel& model() const { return model_; }

private:
    void ApplyFilter();

    AppState& state_;
    QList<ChangeRecord> records_;
    QList<DamagedPart> damaged_;
    HistoryTableModel model_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* text_;
    QLabel* status_;
    QTableView* table_;
};

}  // namespace tovmira
