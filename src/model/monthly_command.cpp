#include "model/monthly_command.h"

#include <QDir>

#include "model/app_state.h"
#include "model/export_csv.h"
#include "model/output_forms.h"
#include "model/print_report.h"
#include "monthly/monthly_csv.h"
#include "monthly/monthly_form.h"
#include "monthly/monthly_printout.h"
#include "output/csv_file.h"
#include "output/print_form.h"
#include "output/print_layout.h"
#include "output/written_file.h"
#include "platform/printer.h"
#include "storage/accounting_file.h"

namespace tovmira {

namespace {

void ExportMonthlyCsv(AppState& state, const MonthlyTable& table, DocumentOpener& opener,
                      const FolderInputs& folders) {
    const QString path = QDir(DesktopFolder(folders))
                             .filePath(SafeFileName(state.fileName()) + u'-' + kMonthlyName +
                                       QStringLiteral(".csv"));
    ExportCsvFile(state, opener, path, kMonthlyTitle, [&](const QString& target) {
        const QStringList records = csv::MonthlyRecords(table);
        return WriteCsvFile(target, records.size() + 1, [&](qsizetype i) {
            return i == 0 ? csv::MonthlyHeader(table) : records[i - 1];
        });
    });
}

}  // namespace

void PrintMonthlyReport(AppState& state, const MonthlyForm& monthly, PrintForm& printForm,
                        Printer& printer, OutputForms& forms) {
    Dialogs& dialogs = state.dialogs();
    printForm.Prepare(state.settingsProblem().isEmpty()
                          ? PrinterChoiceFilePath(state.locations().settingsFolder)
                          : QString());
    printForm.setJournal(&state.books().journal);
    // The table covers the whole year: the dialog shows the period, fixed.
    printForm.periodEntryShown = false;
    printForm.allAccountsShown = false;
    printForm.fixedPeriodEnd = LastRowDateText(state.books().journal);
    printForm.BeforeShow();
    forms.RunPrintForm(printForm);
    if (!printForm.started()) return;
    if (printForm.printerNames().isEmpty()) {
        dialogs.ShowMessage(
            {QStringLiteral(
                 "プリンタが接続されていないか、プリンタドライバがインストールされていません"),
             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, QStringLiteral("印刷")});
        return;
    }
    printer.SetDocumentName(monthly.fileName() + u'-' + kMonthlyName);
    if (PrintMonthlyTable(printer, monthly.fileName(), monthly.table())) {
        if (const QString file = printer.WrittenFile(); !file.isEmpty())
            state.NoticeFileWritten(file);
        return;
    }
    printer.AbortDocument();
    ShowPrintFailure(dialogs, printer.FailureReason());
}

void ShowMonthlyTable(AppState& state, Printer& printer, PrintForm& printForm, OutputForms& forms,
                      DocumentOpener& opener, const FolderInputs& folders) {
    const Books& books = state.books();
    MonthlyForm form(ComputeMonthlyTable(books.chart, books.journal), state.fileName());
    form.print = [&] {
        PrintMonthlyReport(state, form, printForm, printer, forms);
        OpenWrittenFile(printer, opener, state.dialogs());
    };
    form.exportCsv = [&] { ExportMonthlyCsv(state, form.table(), opener, folders); };
    forms.RunMonthlyForm(form);
}

}  // namespace tovmira
