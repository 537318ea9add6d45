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
                             .filePath(SafeFileName(state.document().fileName()) + u'-' +
                                       kMonthlyName + QStringLiteral(".csv"));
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
    PrintWholeYearReport(state, state.books().journal, printForm, printer, forms,
                         monthly.fileName() + u'-' + kMonthlyName, [&](Printer& out) {
                             return PrintMonthlyTable(out, monthly.fileName(), monthly.table());
                         });
}

void ShowMonthlyTable(AppState& state, Printer& printer, PrintForm& printForm, OutputForms& forms,
                      DocumentOpener& opener, const FolderInputs& folders) {
    const Books& books = state.books();
    MonthlyForm form(ComputeMonthlyTable(books.chart, books.journal), state.document().fileName());
    form.print = [&] {
        PrintMonthlyReport(state, form, printForm, printer, forms);
        OpenWrittenFile(printer, opener, state.dialogs());
    };
    form.exportCsv = [&] { ExportMonthlyCsv(state, form.table(), opener, folders); };
    forms.RunMonthlyForm(form);
}

}  // namespace tovmira
