#include "output/tax_summary_form.h"

#include "output/print_layout.h"
#include "output/tax_printout.h"
#include "output/written_file.h"
#include "platform/printer.h"

namespace tovmira {

TaxSummaryForm::TaxSummaryForm(TaxFigures figures, QString fileName, Printer& printer,
                               Dialogs& dialogs, DocumentOpener* opener)
    : figures_(std::move(figures)),
      fileName_(std::move(fileName)),
      printer_(printer),
      dialogs_(dialogs),
      opener_(opener) {}

bool TaxSummaryForm::PressPrint() {
    printer_.SetDocumentName(fileName_ + QStringLiteral("-消費税関係計算"));
    if (PrintTaxSummary(printer_, fileName_, figures_, ShownCount())) {
        if (opener_) OpenWrittenFile(printer_, *opener_, dialogs_);
        return true;
    }
    printer_.AbortDocument();
    ShowPrintFailure(dialogs_, printer_.FailureReason());
    return false;
}

}  // namespace tovmira
