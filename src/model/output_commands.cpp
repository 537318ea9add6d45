#include "model/output_commands.h"

#include "model/app_state.h"
#include "model/asset_commands.h"
#include "model/export_csv.h"
#include "model/monthly_command.h"
#include "model/print_report.h"
#include "model/statements_command.h"
#include "model/tax_return.h"
#include "model/tax_summary.h"
#include "output/written_file.h"
#include "platform/system_services.h"

namespace tovmira {

OutputCommands::OutputCommands(AppState& state, Printer& printer, DocumentOpener& opener,
                               OutputForms& forms, FolderInputs folders)
    : state_(state),
      printer_(printer),
      opener_(opener),
      forms_(forms),
      folders_(std::move(folders)),
      printForm_(printer, state.dialogs(), [&state] { return state.system().Today(); }) {}

void OutputCommands::PrintReport() {
    tovmira::PrintReport(state_, printForm_, printer_, forms_);
    OpenWrittenFile(printer_, opener_, state_.dialogs());
}

void OutputCommands::ExportCsv() {
    tovmira::ExportCsv(state_, opener_, folders_);
}

void OutputCommands::ShowMonthlyTable() {
    tovmira::ShowMonthlyTable(state_, printer_, printForm_, forms_, opener_, folders_);
}

void OutputCommands::ShowStatements() {
    tovmira::ShowStatements(state_, {printer_, printForm_, forms_, opener_, folders_});
}

void OutputCommands::ShowStatementsOf(const Books& books, const QString& fileName) {
    tovmira::ShowStatementsOf(state_, books, fileName,
                              {printer_, printForm_, forms_, opener_, folders_});
}

void OutputCommands::ShowTaxSummary() {
    tovmira::ShowTaxSummary(state_, printer_, forms_, &opener_, [this] {
        tovmira::ShowTaxReturn(state_, printer_, forms_, opener_, folders_);
    });
}

void OutputCommands::ShowAssetRegister() {
    tovmira::ShowAssetRegister(state_, printer_, printForm_, forms_, opener_, folders_);
}

void OutputCommands::ShowAssetSchedule() {
    tovmira::ShowAssetSchedule(state_, printer_, printForm_, forms_, opener_, folders_);
}

}  // namespace tovmira
