#include "model/statements_command.h"

#include <QDir>

#include "assets/register_file.h"
#include "model/app_state.h"
#include "model/export_csv.h"
#include "model/output_forms.h"
#include "model/print_report.h"
#include "output/csv_file.h"
#include "output/print_form.h"
#include "output/print_layout.h"
#include "output/written_file.h"
#include "platform/printer.h"
#include "platform/text_file_writer.h"
#include "statements/compute_statements.h"
#include "statements/depreciation_page.h"
#include "statements/statements_csv.h"
#include "statements/statements_form.h"
#include "statements/statements_printout.h"
#include "storage/accounting_file.h"

namespace tovmira {

namespace {

using statements::StatementsForm;

void ExportStatementsCsv(AppState& state, const StatementsForm& form, StatementsOutput& output) {
    const QString title = StatementsForm::FormTitle(form.form());
    const QString path =
        QDir(DesktopFolder(output.folders)).filePath(StatementsCsvFileName(form.fileName(), title));
    ExportCsvFile(state, output.opener, path, title, [&](const QString& target) {
        const QStringList records = csv::StatementsRecords(form.statements());
        return WriteCsvFile(target, records.size() + 1, [&](qsizetype i) {
            return i == 0 ? csv::StatementsHeader() : records[i - 1];
        });
    });
}

void PrintStatementsReport(AppState& state, const Books& books, const StatementsForm& form,
                           StatementsOutput& output) {
    const QString title = StatementsForm::FormTitle(form.form());
    if (PrintWholeYearReport(state, books.journal, output.printForm, output.printer, output.forms,
                             form.fileName() + u'-' + title, [&](Printer& out) {
                                 return statements::PrintStatements(out, form.statements(), title);
                             }))
        OpenWrittenFile(output.printer, output.opener, state.dialogs());
}

}  // namespace

QString StatementsCsvFileName(const QString& accountingFileName, const QString& formTitle) {
    return SafeFileName(accountingFileName) + u'-' + SafeFileName(formTitle) +
           QStringLiteral(".csv");
}

void ShowStatementsOf(AppState& state, const Books& books, const QString& fileName,
                      StatementsOutput output) {
    Dialogs& dialogs = state.dialogs();
    // Books not yet named have no place for their settings: they are used, not kept.
    const QString settingsPath = fileName.isEmpty() ? QString()
                                                    : statements::StatementsSettingsPath(
                                                          state.document().locations(), fileName);
    const statements::StatementsSettingsRead read =
        settingsPath.isEmpty() ? statements::StatementsSettingsRead{}
                               : statements::ReadStatementsSettings(settingsPath);
    if (!read.kept.whole())
        dialogs.ShowMessage(
            Notice(read.kept.Describe() +
                       (read.kept.state == KeptState::Unreadable
                            ? QStringLiteral("\r\n読み込めるようになるまで、設定は書き換えません")
                            : QStringLiteral("\r\n保存すると、元のファイルを別の名前で残します")),
                   StatementsForm::kTitle, MessageIcon::Warning));
    const QString company = statements::CompanyFromFileName(fileName);
    // Page 3 of the blue form from the books' asset register, when they have one.
    const assets::RegisterRead assets =
        fileName.isEmpty()
            ? assets::RegisterRead{}
            : assets::ReadRegister(assets::RegisterPath(state.document().locations(), fileName));
    StatementsForm form(
        {[&books, &assets, company](statements::StatementForm shown,
                                    const statements::StatementsSettings& settings) {
             statements::Statements computed =
                 statements::ComputeStatements(shown, books, {}, settings, company);
             if (shown == statements::StatementForm::Blue)
                 statements::AddDepreciationPage(computed, assets.assets, books.businessType);
             return computed;
         },
         books.businessType, books.chart, fileName, settingsPath, dialogs, read.problem()},
        read.settings);
    form.print = [&] { PrintStatementsReport(state, books, form, output); };
    form.exportCsv = [&] { ExportStatementsCsv(state, form, output); };
    output.forms.RunStatementsForm(form);
}

void ShowStatements(AppState& state, StatementsOutput output) {
    ShowStatementsOf(state, state.books(), state.document().fileName(), std::move(output));
}

}  // namespace tovmira
