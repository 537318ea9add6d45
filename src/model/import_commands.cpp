// Rows brought in by an import: the one place where an import changes the books.
#include "import/row_insertion.h"
#include "model/app_state.h"
#include "model/change_group.h"

namespace tovmira {

qsizetype JournalListController::ImportRows(const QList<QString>& rows) {
    if (rows.isEmpty()) return 0;
    const qsizetype selected = books().journal.Selected();
    RowPlaces placed = PlaceRowsByDate(books().journal, rows);
    const qsizetype count = placed.rows.size();
    // The group's end tells the window once, after the refresh below.
    ChangeGroup group(app_, ChangeKind::Posted);
    const QList<qsizetype> places = placed.places;
    Edit(edit::InsertRows{std::move(placed.places), std::move(placed.rows)});
    // Inside the group, so that undo and redo put the same row back under the cursor.
    if (selected >= 0) doc_.SetSelectedRow(IndexAfterInsertion(selected, places));
    app_.screens().RefreshShownScreen();
    return count;
}

}  // namespace tovmira
