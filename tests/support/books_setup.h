#pragma once

#include <functional>

#include "model/app_state.h"

namespace tovmira::test {

// Sets the books up as a test starts from them: changed on a copy and put in
// through the document's door as the program puts in books it has read, so the
// history, the undo list and the modified state are left as they were.
inline void EditBooks(AppState& state, const std::function<void(Books&)>& edit) {
    Books books = state.books();
    edit(books);
    state.document().Apply(change::Replaced{std::move(books)});
}

// The modified state a test starts from, reached as the program reaches it: the
// end of loading (saved), a change of the books (unsaved) or the start of a load.
inline void SetModifiedState(AppState& state, int modified) {
    BooksDocument& document = state.document();
    if (modified == kSaved)
        document.FinishLoading();
    else if (modified == kUnsaved)
        document.Apply(change::Touched{});
    else
        document.BeginLoading();
}

// Types an entry into the panel as the user would, field by field (the account
// fields hold list items or typed numbers and names).
inline void TypeEntry(AppState& state, const QString& date, const QString& debit,
                      const QString& credit, const QString& description, const QString& amount) {
    EntryPanelController& entry = state.entryPanel();
    entry.Type(Field::Date, date);
    entry.Type(Field::Debit, debit);
    entry.Type(Field::Credit, credit);
    entry.Type(Field::Description, description);
    entry.Type(Field::Amount, amount);
}

}  // namespace tovmira::test
