#pragma once

#include <QWidget>

class QLineEdit;
class QTableWidget;

namespace tovmira {

namespace taxreturn {
class TaxReturnForm;
}

// The settings of the worksheet that refine the computation: the registration
// date, the business class of each sales account of the period (simplified
// method) and the purchase date of each return of a purchase without a qualified
// invoice. It shows the form's fields and hands edits back to them; the form
// checks and keeps them.
class TaxReturnRefinements : public QWidget {
    Q_OBJECT

public:
    explicit TaxReturnRefinements(const QFont& font, QWidget* parent = nullptr);

    void Show(const taxreturn::TaxReturnForm& form);
    void Apply(taxreturn::TaxReturnForm& form) const;

private:
    QLineEdit* registration_;
    QTableWidget* classes_;
    QTableWidget* returns_;
};

}  // namespace tovmira
