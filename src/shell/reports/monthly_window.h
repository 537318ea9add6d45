#pragma once

#include <QDialog>

class QTabWidget;
class QTableView;

namespace tovmira {

class MonthlyForm;
class MonthlyChartView;

// The monthly-table window: the table and the charts on two tabs, and the CSV,
// print and close buttons.
class MonthlyWindow : public QDialog {
    Q_OBJECT

public:
    MonthlyWindow(MonthlyForm& form, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QTableView* table() const { return table_; }
    MonthlyChartView* chart() const { return chart_; }

private:
    QTabWidget* tabs_;
    QTableView* table_;
    MonthlyChartView* chart_;
};

}  // namespace tovmira
