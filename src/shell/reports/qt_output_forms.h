#pragma once

#include <QString>

#include "model/output_forms.h"
#include "platform/document_opener.h"

class QWidget;

namespace tovmira {

// The print dialog and the consumption-tax window as modal Qt dialogs over the
// main window.
class QtOutputForms : public OutputForms {
public:
    explicit QtOutputForms(QWidget* parent = nullptr) : parent_(parent) {}
    void RunPrintForm(PrintForm& form) override;
    void RunTaxSummaryForm(TaxSummaryForm& form) override;
    void RunTaxReturnForm(taxreturn::TaxReturnForm& form) override;
    void RunMonthlyForm(MonthlyForm& form) override;
    void RunAssetRegisterForm(AssetRegisterForm& form) override;
    void RunAssetScheduleForm(AssetScheduleForm& form) override;
    void RunStatementsForm(statements::StatementsForm& form) override;

private:
    QWidget* parent_;
};

// Opens a file with the program the desktop associates with its type.
class QtDocumentOpener : public DocumentOpener {
public:
    bool OpenDocument(const QString& path) override;
};

// Asks where a PDF printout goes, starting from the suggested path; empty when
// the user cancelled.
QString AskPdfPath(QWidget* parent, const QString& suggested);

}  // namespace tovmira
