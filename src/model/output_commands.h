#pragma once

#include "output/print_form.h"
#include "platform/folders.h"

namespace tovmira {

class AppState;
class DocumentOpener;
class OutputForms;
class Printer;
struct Books;

// The output commands of the main window with what they need for the whole run:
// the print dialog keeps its printer choice, period and all-accounts box between
// uses. The window owns one and calls a method per button.
class OutputCommands {
public:
    OutputCommands(AppState& state, Printer& printer, DocumentOpener& opener, OutputForms& forms,
                   FolderInputs folders = {});

    // The toolbar's print button.
    void PrintReport();
    // The toolbar's CSV button.
    void ExportCsv();
    // The consumption-tax button of the trial-balance panel.
    void ShowTaxSummary();
    // The toolbar's monthly-table button.
    void ShowMonthlyTable();
    // The toolbar's fixed-asset button: the register and the schedule windows.
    void ShowAssetRegister();
    void ShowAssetSchedule();
    // The toolbar's statements button: the statements of the open books.
    void ShowStatements();
    // The statements of other books, kept in the file of that name (the year just
    // closed by the carry-forward).
    void ShowStatementsOf(const Books& books, const QString& fileName);

private:
    AppState& state_;
    Printer& printer_;
    DocumentOpener& opener_;
    OutputForms& forms_;
    FolderInputs folders_;
    PrintForm printForm_;
};

}  // namespace tovmira
