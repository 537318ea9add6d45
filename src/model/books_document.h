#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <thread>

#include "books/account_lists.h"
#include "books/books.h"
#include "model/books_change.h"
#include "model/books_history.h"
#include "model/entry_fields.h"
#include "model/recovery_keeper.h"
#include "model/undo_stack.h"
#include "storage/locations.h"
#include "storage/recovery_copy.h"

namespace tovmira {

// 0 while loading, 1 when the books equal the file on disk, 2 with unsaved changes.
enum ModifiedState { kLoading = 0, kSaved = 1, kUnsaved = 2 };

// The books of the open file with everything that follows their changes: the undo
// list, the history's records not yet saved, the modified state, the recovery copy
// and the file's identity (its name in the data folder). Every change of the books
// comes in through Apply, which applies it, records it (the history; the undo list
// where it can be undone; the recovery timer), sets the modified state and signals
// once; nothing else holds the books mutably.
class BooksDocument : public QObject {
    Q_OBJECT

public:
    using View = ViewState<EntryPanel>;
    using Step = UndoStep<EntryPanel>;

    BooksDocument();
    ~BooksDocument() override;

    const Books& books() const { return books_; }
    int modifiedState() const { return modifiedState_; }
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    const Locations& locations() const { return locations_; }
    void setLocations(const Locations& locations) { locations_ = locations; }

    // --- the door ----------------------------------------------------------------------
    // Applies a change. An edit of the journal or the templates joins the open
    // change group, or is a step of its own; an edit the books do not allow (its row
    // is not where it says) changes nothing.
    void Apply(BooksChange change);

    // Every edit between Begin and the matching End is one undo step, recorded in
    // the history under `action`, with the view captured as the outermost group
    // begins and ends. Groups nest; a group that changed nothing leaves no step.
    void BeginGroup(ChangeKind action);
    // True when the group ended and made a step.
    [[nodiscard]] bool EndGroup();
    // How the view of an undo step is taken and put back (the selection and the
    // entry panel).
    void setViewKeeper(std::function<View()> capture, std::function<void(const View&)> restore) {
        captureView_ = std::move(capture);
        restoreView_ = std::move(restore);
    }

    // --- undo and redo ------------------------------------------------------------------
    enum class Turn { Nothing, Turned, Stale };
    bool CanUndo() const { return undo_.CanUndo(); }
    bool CanRedo() const { return undo_.CanRedo(); }
    // Takes back the last step (or makes the last undone one again), with its view.
    // Stale, with the lists emptied, when the books are no longer as the step left
    // them. Books that return to the state last saved are saved again.
    Turn Undo();
    Turn Redo();
    // Empties the undo and redo lists; true when they held anything.
    bool ClearUndo();

    // --- what is not a change -----------------------------------------------------------
    void SetSelectedRow(qsizetype index);
    // Works out the chart's totals and balances up to the period end.
    void ComputeTotals(const QString& periodEnd);
    // Numbers the listed slots and returns the account lists over them.
    AccountLists ListAccounts();

    // --- the file -----------------------------------------------------------------------
    // Loading a file: the modified state is 0 until FinishLoading makes it 1.
    void BeginLoading() { modifiedState_ = kLoading; }
    void FinishLoading();
    // Puts a state back as it was before an open that was given up.
    void RestoreModifiedState(int state);
    // The books were written at `historyPath`'s file: they are saved, the recovery
    // copy goes and the history gets the changes. Returns a history problem in
    // words (empty when none).
    QString Saved(const QString& historyPath);
    // A write failed: whatever was saved before, the books are not on disk now.
    void SaveFailed();
    // The books now open are the file's at `historyPath` (empty: no history).
    // The whole history is checked: at once when it is short, else on a thread of
    // its own, whose finding (a damaged history repaired) comes as historyProblem.
    QString OpenHistory(const QString& historyPath);
    // Waits until a check of the history in the background has ended.
    void WaitForHistoryCheck();

    // --- which books these are ------------------------------------------------------------
    // Books just read or created: a new token, and the data file as it stands as
    // where they began. Their recovery copy records both, so that only a save of
    // these books removes it.
    void BeginBooks();
    // Books not yet saved anywhere (new books being named): no data file is theirs,
    // so saving them over an existing file replaces other books.
    void BeginUnsavedBooks();
    const RecoveryOrigin& origin() const { return origin_; }
    // Puts back the identity of books given up for others that were then not taken.
    void RestoreOrigin(const RecoveryOrigin& origin) { origin_ = origin; }
    // Removes the recovery copy of `name` when these books made it (or restored
    // it from a copy that named no books): a copy of other books that carry the
    // name stays to be offered. True when no copy of these books is left.
    bool RemoveOwnRecoveryCopy(const QString& name) const;
    // While paused, saves leave the history alone (the changes stay waiting).
    void setHistoryPaused(bool paused) { history_.setPaused(paused); }
    bool historyPaused() const { return history_.paused(); }
    const BooksHistory& history() const { return history_; }
    RecoveryKeeper& recovery() { return recovery_; }

    // The time changes and saves are recorded with (the system clock unless set).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    QDateTime Now() const;

signals:
    // The books or their state have changed.
    void changed();
    // Writing the history failed (in words); the books are not affected.
    void historyProblem(const QString& problem);

private:
    void ApplyEdit(const BooksEdit& edit);
    void Record(QList<ChangeRecord> records, quint64 tag = 0);
    // A change that no undo can take back: no undo or redo brings the books back
    // to the state last saved, so that state is forgotten.
    void ChangedForGood();
    void Signal() { emit changed(); }
    Turn TurnStep(Step& step, ChangeCause cause);
    bool ApplyAll(const QList<BooksEdit>& edits);
    // After an undo or redo: saved exactly when the books are in the state last
    // saved.
    void FollowSavedState();
    // The journal of the backup copy taken when the books were opened, which a
    // history started anew at a save begins with.
    BaselineRows ReadBooksAsOpened() const;

    Books books_;
    QString fileName_;
    Locations locations_;
    int modifiedState_ = kLoading;
    // Which state the books are in. Every step made moves them to a state never
    // numbered before; undoing or redoing a step puts them back in the state the
    // step recorded, whatever the undo list has dropped meanwhile.
    quint64 state_ = 0;
    quint64 lastState_ = 0;
    // The state the books were in when last loaded or saved; none when nothing
    // brings them back there (a change no undo takes back, a failed save).
    std::optional<quint64> savedState_ = 0;

    UndoStack<EntryPanel> undo_;
    std::optional<Step> openStep_;
    int groupDepth_ = 0;
    quint64 lastStep_ = 0;
    // Saves made so far.
    quint64 saves_ = 0;
    std::function<View()> captureView_;
    std::function<void(const View&)> restoreView_;

    BooksHistory history_;
    std::thread historyCheck_;
    // Raised by every open: a check that ends after another open is not taken.
    quint64 historyCheckEpoch_ = 0;
    RecoveryOrigin origin_;
    // The books came from a copy that named no books: a save removes it plainly.
    bool restoredUnnamedCopy_ = false;
    RecoveryKeeper recovery_{*this};
    std::function<QDateTime()> clock_;
};

}  // namespace tovmira
