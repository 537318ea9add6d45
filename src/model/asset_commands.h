#pragma once

#include "platform/folders.h"

namespace tovmira {

class AppState;
class AssetScheduleForm;
class DocumentOpener;
class OutputForms;
class PrintForm;
class Printer;

// The asset register window of the open books, with its schedule button.
void ShowAssetRegister(AppState& state, Printer& printer, PrintForm& printForm, OutputForms& forms,
                       DocumentOpener& opener, const FolderInputs& folders = {});

// The schedule window of the register's year: a print button (the print dialog,
// then the schedule on A4 turned sideways, or a PDF) and a CSV button (減価償却明細
// on the desktop, as the other screens' exports).
void ShowAssetSchedule(AppState& state, Printer& printer, PrintForm& printForm, OutputForms& forms,
                       DocumentOpener& opener, const FolderInputs& folders = {});

// The printing behind the schedule window's print button.
void PrintAssetScheduleReport(AppState& state, const AssetScheduleForm& schedule,
                              PrintForm& printForm, Printer& printer, OutputForms& forms);

}  // namespace tovmira
