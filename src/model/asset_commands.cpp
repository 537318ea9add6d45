#include "model/asset_commands.h"

#include <QDir>

#include "assets/schedule_csv.h"
#include "model/app_state.h"
#include "model/asset_register_form.h"
#include "model/asset_schedule_form.h"
#include "model/asset_schedule_printout.h"
#include "model/export_csv.h"
#include "model/output_forms.h"
#include "model/print_report.h"
#include "output/csv_file.h"
#include "output/print_form.h"
#include "output/print_layout.h"
#include "output/written_file.h"
#include "platform/printer.h"
#include "storage/accounting_file.h"

namespace tovmira {

namespace {

void ExportScheduleCsv(AppState& state, const AssetScheduleForm& form, DocumentOpener& opener,
                       const FolderInputs& folders) {
    const QString path = QDir(DesktopFolder(folders))
                             .filePath(SafeFileName(state.document().fileName()) + u'-' +
                                       kAssetScheduleName + QStringLiteral(".csv"));
    ExportCsvFile(state, opener, path, kAssetScheduleTitle, [&](const QString& target) {
        const QStringList lines = assets::ScheduleCsvLines(form.schedule());
        return WriteCsvFile(target, lines.size(), [&](qsizetype i) { return lines[i]; });
    });
}

void RunSchedule(AppState& state, const assets::Schedule& schedule, Printer& printer,
                 PrintForm& printForm, OutputForms& forms, DocumentOpener& opener,
                 const FolderInputs& folders) {
    AssetScheduleForm form(schedule, state.document().fileName());
    form.print = [&] {
        PrintAssetScheduleReport(state, form, printForm, printer, forms);
        OpenWrittenFile(printer, opener, state.dialogs());
    };
    form.exportCsv = [&] { ExportScheduleCsv(state, form, opener, folders); };
    forms.RunAssetScheduleForm(form);
}

}  // namespace

void PrintAssetScheduleReport(AppState& state, const AssetScheduleForm& schedule,
                              PrintForm& printForm, Printer& printer, OutputForms& forms) {
    // The schedule covers the register's year: the dialog asks for no period.
    PrintWholeYearReport(state, state.books().journal, printForm, printer, forms,
                         schedule.fileName() + u'-' + kAssetScheduleName,
                         [&](Printer& out) { return PrintAssetSchedule(out, schedule); });
}

void ShowAssetRegister(AppState& state, Printer& printer, PrintForm& printForm, OutputForms& forms,
                       DocumentOpener& opener, const FolderInputs& folders) {
    AssetRegisterForm form(state);
    form.showSchedule = [&] {
        RunSchedule(state, form.YearSchedule(), printer, printForm, forms, opener, folders);
    };
    forms.RunAssetRegisterForm(form);
}

void ShowAssetSchedule(AppState& state, Printer& printer, PrintForm& printForm, OutputForms& forms,
                       DocumentOpener& opener, const FolderInputs& folders) {
    const AssetRegisterForm form(state);
    RunSchedule(state, form.YearSchedule(), printer, printForm, forms, opener, folders);
}

}  // namespace tovmira
