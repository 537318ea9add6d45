#pragma once

#include <functional>

#include "platform/folders.h"
#include "storage/accounting_file_writer.h"

namespace tovmira {

class AppState;
class DocumentOpener;

// The CSV export of the screen the window shows: the journal or the ledger in full,
// or the trial balance with the figures it shows, as a CP932 file on the desktop
// named after the accounting file, the screen and, for the ledger, the account.
// Asks first (and says when the file exists already), then opens the written file
// with its associated program. A file that cannot be written is reported and never
// left behind half written.
void ExportCsv(AppState& state, DocumentOpener& opener, const FolderInputs& folders = {});

// The steps of that export for any file: the question naming the selector text
// (and saying when the file exists already), the writing by `write` into the path,
// its failure or notice, and the opening of the written file.
void ExportCsvFile(AppState& state, DocumentOpener& opener, const QString& path,
                   const QString& selector,
                   const std::function<WriteResult(const QString&)>& write);

// The file name of the export of a screen (0 journal, 1 ledger, 2 trial balance),
// made safe for the file system.
QString CsvFileName(const QString& accountingFileName, int screen, const QString& ledgerItem);

}  // namespace tovmira
