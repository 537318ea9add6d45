#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "books/account_lists.h"
#include "books/tax_categories.h"
#include "model/books_edit.h"
#include "model/entry_fields.h"
#include "model/undo_stack.h"
#include "model/user_actions.h"

namespace tovmira {

class AppState;
class BooksDocument;
class Dialogs;
class SystemServices;
struct Books;

// The entry panel: its fields as plain data, the account lists its account fields
// choose from, the work owed when a field is left, posting and correcting, and the
// quick-entry templates that fill it.
class EntryPanelController {
public:
    EntryPanelController(AppState& app, BooksDocument& doc, Dialogs& dialogs,
                         SystemServices& system);

    const EntryPanel& fields() const { return entry_; }
    // The user has typed in a field: its text is taken as it stands (the window
    // already shows it). The leaving work is owed by BeginFieldEdit, not here.
    void Type(Field field, const QString& text);
    // Fields handed over by another program: each given one is put in as it stands.
    void Fill(const std::optional<QString>& date, const std::optional<QString>& debitSlot,
              const std::optional<QString>& creditSlot, const std::optional<QString>& description,
              const std::optional<QString>& amount);
    // Each field of a journal row is loaded by itself: one that cannot be loaded
    // keeps its text.
    void LoadRow(const QString& row);
    // Today's date in the date field.
    void StartDay();
    // No tax category chosen (a start).
    void ClearTaxCategory() { entry_.taxIndex = kOutsideTax; }

    // --- account lists ---------------------------------------------------------------
    const AccountLists& accountLists() const { return lists_; }
    // Renumbers the listed slots, refills the three lists and selects debit 0,
    // credit 40 and ledger 0 (which rebuilds the ledger of slot 00).
    void RebuildAccountItems();
    // The last item whose slot number has the value of a number text (as an account
    // list finds one), or -1 when no listed item has it.
    qsizetype ItemOfSlotText(QStringView numberText) const;
    void SelectDebitItem(qsizetype item);
    void SelectCreditItem(qsizetype item);
    // The ledger's list item; false (nothing changed) for an item not in the list.
    bool SetLedgerItem(qsizetype item);
    // Leaving an account field: a number or a name that fits one account becomes
    // that list item and a tax category is proposed. A name that fits several
    // accounts or none is never taken as a guess: the text stays, the field keeps
    // the focus and stays owed its leaving work, and the matches are offered
    // (accountChoicesOffered) or the user is told that no account fits.
    AccountLeft LeaveAccountField(EntrySide side);
    // Escape in an account field: the account it showed before the typing comes back.
    void RestoreAccountField(EntrySide side);
    // The items whose account name contains a typed part of a name, in list order:
    // what the account fields offer while a name is typed.
    QStringList ItemsMatchingName(QStringView typed) const;

    // --- posting ---------------------------------------------------------------------
    void Post(PostingMode mode);
    // The posting button's menu item for a correction: refused without a selected row.
    void PostCorrectionFromMenu();
    // Validates and reformats the date field; false (after its message) when invalid.
    bool CheckDate();
    void DateKey(ArrowKey key, bool withModifier);
    // The category switch; a click by the user also marks the books changed.
    void SetTaxSwitch(bool on, bool byUser);
    void SelectTaxCategory(int index);

    // --- leaving a field ---------------------------------------------------------------
    // Leaving the date field checks the date; leaving an account field brings it to
    // an account and proposes a tax category. The shell tells when the user enters or
    // edits one of these fields; the work owed is then done once, by
    // FinishFieldEdit, when the field is left or before any other action is handled,
    // whichever comes first, so that no action sees the field half done and no late
    // work overwrites what an action has put into the panel.
    void BeginFieldEdit(Field field);
    void FinishFieldEdit();
    // The field whose leaving work is still owed (Field::None when none is).
    Field editedField() const { return editedField_; }
    bool finishingFieldEdit() const { return finishingFieldEdit_; }

    // --- quick-entry templates ---------------------------------------------------------
    void RegisterTemplate();
    void SelectTemplate(qsizetype index);
    void ApplyTemplate();
    void DeleteTemplate();
    void ToggleTemplatePanel();
    void CloseTemplatePanel();
    bool templatePanelVisible() const { return templatePanelVisible_; }
    qsizetype selectedTemplate() const { return selectedTemplate_; }
    // Another template list came in with other books: nothing in it is selected.
    void ForgetTemplateSelection() { selectedTemplate_ = -1; }

    // --- undo steps --------------------------------------------------------------------
    // The selection and the panel as an undo step keeps them, and putting them back.
    ViewState<EntryPanel> CaptureView() const;
    void RestoreView(const ViewState<EntryPanel>& view);

private:
    const Books& books() const;
    // The text of a field the user types in; none for the other fields.
    QString* FieldText(Field field);
    // Applies a row or template change as part of the open change group.
    void Edit(BooksEdit edit);
    qsizetype EditInsertByDate(const QString& row);

    AppState& app_;
    BooksDocument& doc_;
    Dialogs& dialogs_;
    SystemServices& system_;

    EntryPanel entry_;
    AccountLists lists_;
    Field editedField_ = Field::None;
    bool finishingFieldEdit_ = false;
    // The field and the text the user was last told fit no account; told once
    // until a field is entered or edited again.
    std::optional<std::pair<Field, QString>> toldUnknownAccount_;
    bool templatePanelVisible_ = false;
    qsizetype selectedTemplate_ = -1;
};

}  // namespace tovmira
