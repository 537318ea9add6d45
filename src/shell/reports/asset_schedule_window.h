#pragma once

#include <QDialog>

class QTableWidget;

namespace tovmira {

class AssetScheduleForm;

// The schedule window: the year's depreciation in the columns of the form, the
// law's remarks on the register under it, and the CSV, print and close buttons.
class AssetScheduleWindow : public QDialog {
    Q_OBJECT

public:
    AssetScheduleWindow(AssetScheduleForm& form, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }

private:
    QTableWidget* table_;
};

}  // namespace tovmira
