#pragma once

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "books/account_lists.h"
#include "books/books.h"
#include "books/tax_categories.h"
#include "history/change_record.h"
#include "model/books_document.h"
#include "model/entry_fields.h"
#include "platform/dialogs.h"
#include "platform/system_services.h"
#include "storage/locations.h"
#include "storage/settings_file.h"

namespace tovmira {

class Forms;

// The fields of the window that operations move the focus to.
enum class Field {
    None,
    Date,
    Debit,
    Credit,
    Description,
    Amount,
    PostButton,
    TemplateList,
    LedgerAccount,
    PeriodEnd,
};

enum class PostingMode { Normal, Correction };
enum class Screen { Journal = 0, Ledger = 1, TrialBalance = 2 };
enum class ListButton { Copy = 0, Delete = 1, Search = 2, MoveUp = 3, MoveDown = 4, Templates = 5 };
enum class MouseButton { Left, Right, Other };
enum class ArrowKey { Up, Down };
// How leaving an account field ended: an account taken, or the field kept because
// its text fits several accounts (listed for the user) or none (told).
enum class AccountLeft { Taken, Several, None };

// Everything the main window owns, with every user action as one operation. The
// desktop shell only shows this state and forwards events; tests drive it directly.
class AppState : public QObject {
    Q_OBJECT

public:
    AppState(Dialogs& dialogs, SystemServices& system, QString chartFolder);

    // --- state, read by the shell -------------------------------------------------
    const Books& books() const { return doc_.books(); }
    // The books with their undo list, history and modified state: every change of
    // the books goes through its Apply.
    BooksDocument& document() { return doc_; }
    const BooksDocument& document() const { return doc_; }
    const AccountLists& accountLists() const { return lists_; }
    // The item the ledger shows; empty when none is selected.
    QString ledgerItem() const;
    const EntryPanel& entry() const { return entry_; }
    EntryPanel& entry() { return entry_; }
    const QStringList& ledgerLines() const { return ledgerLines_; }
    void ClearLedgerLines() { ledgerLines_.clear(); }
    Screen screen() const { return screen_; }
    const QString& periodEnd() const { return periodEnd_; }
    int modifiedState() const { return doc_.modifiedState(); }
    const QString& fileName() const { return doc_.fileName(); }
    void setFileName(const QString& name) { doc_.setFileName(name); }
    const QString& chartFolder() const { return chartFolder_; }
    const QString& searchKeyword() const { return searchKeyword_; }
    bool templatePanelVisible() const { return templatePanelVisible_; }
    qsizetype selectedTemplate() const { return selectedTemplate_; }
    bool ignoreNextSelection() const { return ignoreNextSelection_; }
    void setIgnoreNextSelection(bool ignore) { ignoreNextSelection_ = ignore; }
    // The last focus move an operation asked for (Field::None when none yet).
    Field lastFocusRequest() const { return lastFocus_; }

    // --- account lists ---------------------------------------------------------------
    // Renumbers the listed slots, refills the three lists and selects debit 0,
    // credit 40 and ledger 0 (which rebuilds the ledger of slot 00).
    void RebuildAccountItems();
    // The last item whose slot number has the value of a number text (as an account
    // list finds one), or -1 when no listed item has it.
    qsizetype ItemOfSlotText(QStringView numberText) const;
    void SelectDebitItem(qsizetype item);
    void SelectCreditItem(qsizetype item);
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

    // --- entry panel and posting -------------------------------------------------------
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

    // --- journal list ------------------------------------------------------------------
    // Makes a row the selected one (or -1 for none) and loads it into the entry panel.
    void SelectRow(qsizetype index);
    void PressListButton(ListButton button, MouseButton mouse = MouseButton::Left);

    // --- imports -----------------------------------------------------------------------
    // Puts rows that an import has built and checked into the journal, each in date
    // order where posting would put it, as one undo step (undone and redone at
    // once, written to the history as one posting per row, in journal order); the
    // selected row stays selected, the books become unsaved and the screen shown
    // is refreshed. Returns how many went in. The only change an import makes.
    qsizetype ImportRows(const QList<QString>& rows);

    // --- quick-entry templates ---------------------------------------------------------
    void RegisterTemplate();
    void SelectTemplate(qsizetype index);
    void ApplyTemplate();
    void DeleteTemplate();
    void ToggleTemplatePanel();
    void CloseTemplatePanel();

    // --- screens and period -------------------------------------------------------------
    void SelectScreen(Screen screen);
    void SetPeriodEnd(const QString& text);
    // A key going down in the period end field: the arrows step the date, and every
    // key recomputes the totals when the field holds a date.
    void PeriodKey(std::optional<ArrowKey> arrow, bool withModifier);
    void SelectLedgerItem(qsizetype item);
    void ClickLedgerLine(qsizetype line);
    void ComputeTotals();
    void BuildLedgerView();

    // --- files -----------------------------------------------------------------------
    void setLocations(const Locations& locations) { doc_.setLocations(locations); }
    const Locations& locations() const { return doc_.locations(); }
    // Without forms every form counts as cancelled.
    void setForms(Forms* forms) { forms_ = forms; }
    Forms* forms() const { return forms_; }
    Dialogs& dialogs() const { return dialogs_; }
    const SystemServices& system() const { return system_; }
    // Whether the main window is shown (opening then selects the last row).
    void setWindowVisible(bool visible) { windowVisible_ = visible; }
    // The save prompt; true when the user cancelled.
    bool AskToSave();
    // Writes the books under the file name (made safe first); a failure is told to
    // the user and leaves the books and their unsaved state as they were.
    bool Save();
    void NewAccountingFile();
    // The file-name dialog; true when a name was accepted (the books are then saved
    // under it).
    bool ChooseFileName();
    // Opens the file named by the file name, with the recovery of a damaged file.
    // False when the chart-definition file of the file's business type is missing
    // or short: that was told to the user, the file is left untouched and the books
    // in memory are as before the call.
    bool OpenAccountingFile(bool keepOpeningBalances);
    // The file panel: the files of the data folder, and its three buttons. An empty
    // name stands for no selection.
    QStringList DataFiles() const;
    bool filePanelVisible() const { return filePanelVisible_; }
    void ShowFilePanel();
    void OpenFromFilePanel(const QString& name);
    void DeleteFromFilePanel(const QString& name);
    void CloseFilePanel();
    // The copy of the books kept while they have unsaved changes.
    RecoveryKeeper& recovery() { return doc_.recovery(); }
    // A recovery copy left by a crash, newer than the open file: asks whether to
    // restore it (the books then hold its changes, unsaved) or to keep it aside in
    // the backup folder. A copy that cannot be read is told and kept aside.
    void OfferRecovery();
    // At the start, after the books open: the copies of other books that may hold
    // work their data files lack, each offered in turn (restoring one opens its
    // books). Skipped while the open books have unsaved changes: they then wait
    // for the next start.
    void OfferOtherRecoveryCopies();

    // --- start and close -----------------------------------------------------------------
    // The start sequence after the locations are known: folders, settings, the last
    // file (or the new-file flow), today's date; ends with the books saved state.
    void Start(bool commandLineArguments);
    // The first activation of the window selects the last row.
    void Activate(bool minimised);
    // The close request: false when the user cancelled the save prompt. Otherwise
    // the settings are written (with the placement given, unless started with an
    // argument or minimised); a failed write is told and the close goes on.
    bool RequestClose(std::optional<Settings> placement);
    const Settings& settings() const { return settings_; }
    // Why the settings folder cannot be used, in words (empty when it can). The
    // program then runs without remembering its settings: nothing is written to
    // the folder at the close, and ReportSettingsProblem tells the user once.
    void setSettingsProblem(const QString& reason) { settingsProblem_ = reason; }
    const QString& settingsProblem() const { return settingsProblem_; }
    void ReportSettingsProblem();
    // Tells the user that entries handed over by other programs cannot arrive, and
    // why; the program runs on without them.
    void ReportHandoffProblem(const QString& reason);

    // --- undo, redo and the correction history -----------------------------------------
    bool CanUndo() const { return doc_.CanUndo(); }
    bool CanRedo() const { return doc_.CanRedo(); }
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
    const BooksHistory& history() const { return doc_.history(); }
    // The time changes and saves are recorded with (the system clock unless set).
    void setClock(std::function<QDateTime()> clock) { doc_.setClock(std::move(clock)); }
    QDateTime Now() const { return doc_.Now(); }

    // --- notices -----------------------------------------------------------------------
    // A short notice that asks for no answer and goes away by itself: what was just
    // done (a copy), where a written file went.
    void ShowNotice(const QString& text) { emit noticeRequested(text); }
    // Where an output command has written a file.
    void NoticeFileWritten(const QString& path);
    // The list line spacing (1 with spacing, 0 without), written with the settings
    // at exit.
    void setListLineSpacing(int spacing) { settings_.listLineSpacing = spacing; }

signals:
    void focusRequested(tovmira::Field field);
    // Something the window shows has changed; the shell refreshes its view.
    void changed();
    // The work of leaving a field starts (true) or has ended (false); a message it
    // shows may let events in meanwhile, and other actions wait for its end.
    void fieldEditFinishing(bool running);
    // A notice to show for a few seconds (ShowNotice).
    void noticeRequested(const QString& text);
    // The text of an account field fits several accounts: these items are offered
    // for the user to choose from.
    void accountChoicesOffered(tovmira::Field field, const QStringList& items);

private:
    void RequestFocus(Field field);
    void MoveRow(int step);
    void Search();
    // The ledger or the trial balance shown is worked out again from the journal,
    // after a change made without leaving the screen (an import, undo, redo).
    void RefreshShownScreen();
    // Applies a row or template change as part of the open change group.
    void Edit(BooksEdit edit) { doc_.Apply(std::move(edit)); }
    qsizetype EditInsertByDate(const QString& row);
    ViewState<EntryPanel> CaptureView() const;
    void RestoreView(const ViewState<EntryPanel>& view);
    // After an undo or redo (undoing true for an undo).
    void FollowTurn(BooksDocument::Turn turn, bool undoing);
    // The history file of the open books; empty without a data folder.
    QString HistoryPath() const;
    void ReportHistoryProblem(const QString& problem);
    // A companion file that could not be kept: told once per file, books and reason.
    void ReportCompanionFailure(const CompanionFailure& failure);
    // The books' name is what the next start opens, also after a crash.
    void RememberLastFile();
    // Before a save replaces a data file that holds other books: keeps it as a
    // backup generation and sets its companion files aside. False (after telling
    // why) when it could not be kept; the save must not go on then.
    bool KeepFileBeingReplaced(const QString& path);
    std::optional<Books> ReadOfferedCopy(const QString& name, const FoundRecoveryCopy& found);
    // The restore question; a "no" sets the copy aside.
    bool AskToRestoreCopy(const QString& name, const FoundRecoveryCopy& found);
    void RestoreCopy(Books recovered, const FoundRecoveryCopy& found);

    Dialogs& dialogs_;
    SystemServices& system_;
    QString chartFolder_;

    BooksDocument doc_;
    AccountLists lists_;
    EntryPanel entry_;
    QStringList ledgerLines_;
    Screen screen_ = Screen::Journal;
    QString periodEnd_;
    QString searchKeyword_;
    bool templatePanelVisible_ = false;
    qsizetype selectedTemplate_ = -1;
    bool ignoreNextSelection_ = false;
    Field lastFocus_ = Field::None;
    Field editedField_ = Field::None;
    bool finishingFieldEdit_ = false;
    // The field and the text the user was last told fit no account; told once
    // until a field is entered or edited again.
    std::optional<std::pair<Field, QString>> toldUnknownAccount_;

    Forms* forms_ = nullptr;
    Settings settings_;
    bool windowVisible_ = false;
    bool filePanelVisible_ = false;
    bool firstActivation_ = false;
    bool startedWithArguments_ = false;
    // Where the last file found damaged was kept aside; empty when no copy was made.
    QString damagedCopy_;
    // The file (canonical path) whose read was stopped by a missing or short chart
    // definition: the books in memory are not its books, so no save may replace it.
    QString unreadFile_;
    QString settingsProblem_;
    // The damaged file was replaced by its backup during the open in progress.
    bool restoredFromBackup_ = false;
    // The companion-file failures told so far (CompanionFailure::Key).
    QSet<QString> toldFailures_;

    enum class ReadOutcome { Read, Damaged, ChartDefinition };
    ReadOutcome ReadFile(const QString& name, bool keepOpeningBalances);
    void ReportChartDefinition(const QString& name, BusinessType type, const QString& reason);
    void RecoverFromBackup(const QString& name, bool keepOpeningBalances);
    void ShowSystemError();
};

}  // namespace tovmira
