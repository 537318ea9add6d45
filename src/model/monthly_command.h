#pragma once

#include "platform/folders.h"

namespace tovmira {

class AppState;
class DocumentOpener;
class MonthlyForm;
class OutputForms;
class PrintForm;
class Printer;

// The monthly-table window of the open books: the table and its charts, with a
// print button (the print dialog for the printer, with the period fixed to the
// whole year, then the table and the charts on A4 turned sideways) and a CSV
// button (月次推移表 on the desktop, as the other screens' exports).
void ShowMonthlyTable(AppState& state, Printer& printer, PrintForm& printForm, OutputForms& forms,
                      DocumentOpener& opener, const FolderInputs& folders = {});

// The printing behind the window's print button.
void PrintMonthlyReport(AppState& state, const MonthlyForm& monthly, PrintForm& printForm,
                        Printer& printer, OutputForms& forms);

}  // namespace tovmira
