#pragma once

#include <QString>
#include <functional>

namespace tovmira {

class AppState;
class Journal;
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

// A report that covers the books' whole year (the monthly table, the statements,
// the depreciation schedule) printed from its own window: the print dialog with
// the period shown but fixed (over `journal`, the books the report is of), then
// `print` under `documentName`. A written file (a PDF) is told where it went; a
// failing printer is reported and the job discarded. True when it was printed.
bool PrintWholeYearReport(AppState& state, const Journal& journal, PrintForm& printForm,
                          Printer& printer, OutputForms& forms, const QString& documentName,
                          const std::function<bool(Printer&)>& print);

}  // namespace tovmira
