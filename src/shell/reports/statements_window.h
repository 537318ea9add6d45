#pragma once

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace tovmira {

namespace statements {
class StatementsForm;
}  // namespace statements

// The statements window: the form chosen (blue or white for an individual), the
// company, the special deduction of the blue form, one tab per page of the form as
// it lays out its lines, and a tab of the entries the books do not hold
// (StatementEntries); the save, CSV, print and close buttons.
class StatementsWindow : public QDialog {
    Q_OBJECT

public:
    StatementsWindow(statements::StatementsForm& form, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QComboBox* formBox() const { return formBox_; }
    QComboBox* deductionBox() const { return deductionBox_; }
    QLineEdit* companyBox() const { return company_; }
    // The page tab's table of that tab index; null for the entries tab.
    QTableWidget* pageTable(int tab) const;

    void done(int result) override;

private:
    void RefreshPages();
    void RefreshEntries();

    statements::StatementsForm& form_;
    QComboBox* formBox_;
    QComboBox* deductionBox_;
    QLabel* deductionCaption_;
    QLineEdit* company_;
    QLabel* period_;
    QLabel* notes_;
    QTabWidget* tabs_;
    std::vector<QTableWidget*> pageTables_;
    QWidget* entries_ = nullptr;
};

}  // namespace tovmira
