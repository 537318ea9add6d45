#pragma once

#include <QList>

#include "history/history_file.h"
#include "history/history_table.h"
#include "platform/folders.h"

namespace tovmira {

class AppState;

// The saved history of the open books as the history window lists it (the changes
// not yet saved are not in it).
HistoryLoad ReadOpenHistory(const AppState& state);

// Writes the listed history lines as a CSV file (CP932, like the other exports)
// on the desktop, named after the books ("<name>-修正履歴.csv"), and says where it
// went; a file that cannot be written is told and never left half written.
void ExportHistoryCsv(AppState& state, const QList<HistoryLine>& lines,
                      const FolderInputs& folders = {});

}  // namespace tovmira
