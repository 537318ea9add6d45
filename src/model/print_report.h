#pragma once

#include <QString>

namespace tovmira {

class AppState;
class OutputForms;
class PrintForm;
class Printer;

// The file in the settings folder that remembers the chosen printer; empty (not
// remembered) without a settings folder.
QString PrinterChoiceFilePath(const QString& settingsFolder);

// The print command: prepares and shows the print dialog for the current screen,
// checks and clamps the period, then prints the journal, the ledger of the selected
// account or of every account, or the statement page, and ends the document. A
// failing printer is reported, the job discarded and nothing more printed.
void PrintReport(AppState& state, PrintForm& form, Printer& printer, OutputForms& forms);

}  // namespace tovmira
