#include "shell/print/qt_output_forms.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "shell/print/print_dialog.h"
#include "shell/print/tax_summary_dialog.h"

namespace tovmira {

void QtOutputForms::RunPrintForm(PrintForm& form) {
    PrintDialog dialog(form, parent_);
    dialog.exec();
}

void QtOutputForms::RunTaxSummaryForm(TaxSummaryForm& form) {
    TaxSummaryDialog dialog(form, parent_);
    dialog.exec();
}

bool QtDocumentOpener::OpenDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString AskPdfPath(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("PDF ファイルに印刷"), suggested,
                                        QStringLiteral("PDF (*.pdf)"));
}

}  // namespace tovmira
