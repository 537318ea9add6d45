#pragma once

#include <QString>

#include "platform/folders.h"

namespace tovmira {

class AppState;
class DocumentOpener;
class OutputForms;
class PrintForm;
class Printer;
struct Books;

// What the statements window needs besides the books: the printer with its dialog,
// the windows, the program that opens written files and where the desktop is.
struct StatementsOutput {
    Printer& printer;
    PrintForm& printForm;
    OutputForms& forms;
    DocumentOpener& opener;
    FolderInputs folders;
};

// The statements window (決算書) of books kept in the file of that name: the form of
// their business type computed for their whole period with the settings kept for
// the file (a settings file only partly read is said first), editable, saved to
// those settings, printed through the print dialog on A4 and written as CSV to the
// desktop.
void ShowStatementsOf(AppState& state, const Books& books, const QString& fileName,
                      StatementsOutput output);

// The same for the open books.
void ShowStatements(AppState& state, StatementsOutput output);

// The CSV file of a form of the statements on the desktop: "<file>-<form>.csv".
QString StatementsCsvFileName(const QString& accountingFileName, const QString& formTitle);

}  // namespace tovmira
