// Bringing imported rows into the open books.
#include "import/row_insertion.h"
#include "model/app_state.h"

namespace tovmira {

// The one moment an import changes the open books: every row goes in at once, in
// date order where posting would put it, so that the import is one step.
qsizetype AppState::ImportRows(const QList<QString>& rows) {
    if (rows.isEmpty()) return 0;
    InsertRowsByDate(books_.journal, rows);
    MarkChanged();
    // The screen shown follows the new rows, as selecting it again would.
    if (screen_ == Screen::Ledger) BuildLedgerView();
    if (screen_ == Screen::TrialBalance) ComputeTotals();
    emit changed();
    return rows.size();
}

}  // namespace tovmira
