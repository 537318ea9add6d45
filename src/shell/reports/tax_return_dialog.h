#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tovmira {

class TaxReturnRefinements;

namespace taxreturn {
class TaxReturnForm;
}

// The return worksheet window: the period, the method, the business class, the
// interim payments and the refinements (registration date, classes of the sales
// accounts, purchase dates of returns) above, the lines of the sheet with their amounts, the
// warnings and limits below, and the compute, print, CSV and close buttons. The widgets only show
// the form and hand the user's edits to it.
class TaxReturnDialog : public QDialog {
    Q_OBJECT

public:
    TaxReturnDialog(taxreturn::TaxReturnForm& form, QWidget* parent = nullptr);

private:
    // Hands the fields to the form and computes; the fields then show what the
    // form took.
    void Compute();
    void ShowForm();

    taxreturn::TaxReturnForm& form_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* method_;
    QComboBox* class_;
    QLineEdit* interimNational_;
    QLineEdit* interimLocal_;
    TaxReturnRefinements* refinements_;
    QLabel* title_;
    QTableWidget* lines_;
    QLabel* notes_;
};

}  // namespace tovmira
