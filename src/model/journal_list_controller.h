#pragma once

#include <QList>
#include <QString>

#include "history/change_record.h"
#include "model/books_document.h"
#include "model/user_actions.h"

namespace tovmira {

class AppState;
class Dialogs;
class SystemServices;
struct Books;

// The journal list: the selected row, the list buttons (copy, delete, search,
// move), the rows an import brings in, and undo and redo.
class JournalListController {
public:
    JournalListController(AppState& app, BooksDocument& doc, Dialogs& dialogs,
                          SystemServices& system);

    // Makes a row the selected one (or -1 for none) and loads it into the entry panel.
    void SelectRow(qsizetype index);
    // Selects the last row (none in an empty journal), as the window does when it
    // shows books.
    void SelectLastRow();
    void PressListButton(ListButton button, MouseButton mouse = MouseButton::Left);
    bool ignoreNextSelection() const { return ignoreNextSelection_; }
    void setIgnoreNextSelection(bool ignore) { ignoreNextSelection_ = ignore; }
    const QString& searchKeyword() const { return searchKeyword_; }

    // Puts rows that an import has built and checked into the journal, each in date
    // order where posting would put it, as one undo step (undone and redone at
    // once, written to the history as one posting per row, in journal order); the
    // selected row stays selected, the books become unsaved and the screen shown
    // is refreshed. Returns how many went in. The only change an import makes.
    qsizetype ImportRows(const QList<QString>& rows);

    // --- undo and redo -----------------------------------------------------------------
    bool CanUndo() const;
    bool CanRedo() const;
    // Takes back the last row or template change made since the file was opened,
    // with the selection and the entry panel as they were before it; Redo makes it
    // again, with them as they were after it. Either leaves the books unsaved,
    // unless they are then as last saved.
    void Undo();
    void Redo();
    // Every row and template change between Begin and the matching End is one
    // undo step; use ChangeGroup (model/change_group.h), which pairs them.
    void BeginChangeGroup(ChangeKind action);
    void EndChangeGroup();
    // Empties the undo and redo lists; when they held anything, a notice says why.
    void ClearUndo(const QString& why);

private:
    const Books& books() const;
    // Applies a row or template change as part of the open change group.
    void Edit(BooksEdit edit);
    void MoveRow(int step);
    void Search();
    // After an undo or redo (undoing true for an undo).
    void FollowTurn(BooksDocument::Turn turn, bool undoing);

    AppState& app_;
    BooksDocument& doc_;
    Dialogs& dialogs_;
    SystemServices& system_;
    QString searchKeyword_;
    bool ignoreNextSelection_ = false;
};

}  // namespace tovmira
