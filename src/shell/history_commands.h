#pragma once

namespace tovmira {

class AppState;
class MainWindow;

// Undo, redo and the correction history on the main window: Ctrl+Z undoes the
// last change of the books, Ctrl+Y and Ctrl+Shift+Z redo it, Ctrl+H opens the
// history window; the journal's right-button menu offers the same three.
//
// While a text field is being edited the keys first belong to the field: a field
// with typing of its own to undo (or redo) takes the key, as every text field
// does; once it has nothing left, the same key undoes the books' last change,
// which also puts the entry panel back as it was before that change.
void InstallHistoryCommands(MainWindow& window, AppState& state);

}  // namespace tovmira
