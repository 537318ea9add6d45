#pragma once

#include <QDialog>

namespace tovmira {

class TaxSummaryForm;

// The consumption-tax window: the twelve captions in the fixed-pitch face, their
// figures right-aligned and read-only, and the print button.
class TaxSummaryDialog : public QDialog {
    Q_OBJECT

public:
    TaxSummaryDialog(TaxSummaryForm& form, QWidget* parent = nullptr);
};

}  // namespace tovmira
