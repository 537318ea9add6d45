#include "shell/reports/qt_output_forms.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include "shell/reports/asset_register_window.h"
#include "shell/reports/asset_schedule_window.h"
#include "shell/reports/monthly_window.h"
#include "shell/reports/print_dialog.h"
#include "shell/reports/statements_window.h"
#include "shell/reports/tax_return_dialog.h"
#include "shell/reports/tax_summary_dialog.h"

namespace tovmira {

void QtOutputForms::RunPrintForm(PrintForm& form) {
    PrintDialog dialog(form, parent_);
    dialog.exec();
}

void QtOutputForms::RunTaxSummaryForm(TaxSummaryForm& form) {
    TaxSummaryDialog dialog(form, parent_);
    dialog.exec();
}

void QtOutputForms::RunTaxReturnForm(taxreturn::TaxReturnForm& form) {
    TaxReturnDialog dialog(form, parent_);
    dialog.exec();
}

void QtOutputForms::RunMonthlyForm(MonthlyForm& form) {
    MonthlyWindow window(form, parent_);
    window.exec();
}

void QtOutputForms::RunAssetRegisterForm(AssetRegisterForm& form) {
    AssetRegisterWindow window(form, parent_);
    window.exec();
}

void QtOutputForms::RunAssetScheduleForm(AssetScheduleForm& form) {
    AssetScheduleWindow window(form, parent_);
    window.exec();
}

void QtOutputForms::RunStatementsForm(statements::StatementsForm& form) {
    StatementsWindow window(form, parent_);
    window.exec();
}

bool QtDocumentOpener::OpenDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString AskPdfPath(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("PDF ファイルに印刷"),
                       QFileInfo(suggested).absolutePath(), QStringLiteral("PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without ".pdf" still makes a file the desktop opens as PDF.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace tovmira
