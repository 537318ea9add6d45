#pragma once

#include <QString>

#include "platform/folders.h"

namespace tovmira {

class AppState;
class DocumentOpener;
class OutputForms;
class Printer;

// The return worksheet of the open books, opened from the consumption-tax window:
// the whole journal's period and the method, business class and interim payments
// kept for the file. Its CSV goes to the desktop as the other exports do.
void ShowTaxReturn(AppState& state, Printer& printer, OutputForms& forms, DocumentOpener& opener,
                   const FolderInputs& folders = {});

// The file name of the worksheet's CSV export, made safe for the file system.
QString TaxReturnCsvFileName(const QString& accountingFileName);

}  // namespace tovmira
