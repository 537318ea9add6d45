#include "model/books_document.h"

#include <QDir>
#include <QMetaObject>
#include <algorithm>
#include <utility>

#include "history/history_file.h"
#include "model/history_replay.h"
#include "platform/numeric_value.h"
#include "platform/overloaded.h"
#include "storage/accounting_file.h"
#include "views/compute_totals.h"

namespace tovmira {

namespace {

// Ties the carry-forward's record in this year's history to the save that closes
// the year, so that it can be taken back when that save fails.
constexpr quint64 kCarryForwardTag = ~quint64(0);

ChangeRecord Change(ChangeKind kind, QStringList oldLines, QStringList newLines) {
    ChangeRecord record;
    record.kind = kind;
    record.oldLines = std::move(oldLines);
    record.newLines = std::move(newLines);
    return record;
}

// An account as the history names it: its number and its name.
QString SlotText(int slot, const AccountSlot& account) {
    return QStringLiteral("%1 %2").arg(slot, 2, 10, QChar(u'0')).arg(account.name);
}

// The consumption-tax switch as the history shows it, as the box is ticked or not.
QString TaxSwitchText(bool on) {
    return on ? QStringLiteral("入") : QStringLiteral("切");
}

QString SlotBalanceText(int slot, const AccountSlot& account) {
    return SlotText(slot, account) + u' ' + account.opening;
}

QList<QStringList> TemplatesOf(const Books& books) {
    QList<QStringList> templates;
    const qsizetype count = std::min(books.templateNames.size(), books.templateTexts.size());
    for (qsizetype i = 0; i < count; ++i)
        templates.append({books.templateNames[i], books.templateTexts[i]});
    return templates;
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kSlotCount;
}

}  // namespace

QStringList OpeningBalanceLines(const AccountChart& chart) {
    QStringList lines;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const AccountSlot& account = chart.accounts[slot];
        if (NumericValue(account.opening) != 0) lines.append(SlotBalanceText(slot, account));
    }
    return lines;
}

// A history longer than this is checked whole on a thread of its own, so that
// opening books with years of history does not wait for it.
constexpr qint64 kHistoryCheckedAtOnce = qint64(4) << 20;

BooksDocument::BooksDocument() {
    origin_.booksId = NewBooksId();
}

BooksDocument::~BooksDocument() {
    ++historyCheckEpoch_;
    WaitForHistoryCheck();
}

QDateTime BooksDocument::Now() const {
    QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    // The history keeps whole seconds.
    return now.addMSecs(-now.time().msec());
}

void BooksDocument::Record(QList<ChangeRecord> records, quint64 tag) {
    const QDateTime now = Now();
    for (ChangeRecord& record : records) record.changed = now;
    history_.Add(records, tag);
}

void BooksDocument::ChangedForGood() {
    modifiedState_ = kUnsaved;
    // The steps still undo and redo the journal, but the books they lead to all
    // hold this change, which the state saved did not.
    savedState_.reset();
}

void BooksDocument::Apply(BooksChange change) {
    std::visit(
        Overloaded{
            [&](const BooksEdit& edit) { ApplyEdit(edit); },
            [&](const change::TaxSwitch& c) {
                const bool before = std::exchange(books_.taxCategoriesOn, c.on);
                // Set as a file sets it, or clicked to what it was: nothing changed.
                if (c.byUser && before != c.on) {
                    Record({Change(ChangeKind::TaxSwitched, {TaxSwitchText(before)},
                                   {TaxSwitchText(c.on)})});
                    ChangedForGood();
                }
                Signal();
            },
            [&](const change::AccountName& c) {
                if (!ValidSlot(c.slot)) return;
                AccountSlot& account = books_.chart.accounts[c.slot];
                const QString before = SlotText(c.slot, account);
                account.name = c.name;
                Record({Change(ChangeKind::AccountRenamed, {before}, {SlotText(c.slot, account)})});
                ChangedForGood();
                Signal();
            },
            [&](const change::OpeningBalance& c) {
                if (!ValidSlot(c.slot)) return;
                AccountSlot& account = books_.chart.accounts[c.slot];
                const QString before = SlotBalanceText(c.slot, account);
                account.opening = c.opening;
                Record({Change(ChangeKind::OpeningBalance, {before},
                               {SlotBalanceText(c.slot, account)})});
                ChangedForGood();
                Signal();
            },
            [&](change::ChartConversion& c) {
                const BusinessType from = books_.businessType;
                books_ = std::move(c.converted);
                Record({Change(ChangeKind::Converted, {BusinessTypeName(from)},
                               {BusinessTypeName(books_.businessType)})});
                ChangedForGood();
                Signal();
            },
            [&](const change::YearClosed& c) {
                books_.nextYearFileName = c.nextYear;
                Record({Change(ChangeKind::CarriedForward, {}, {c.nextYear})}, kCarryForwardTag);
                ChangedForGood();
                Signal();
            },
            [&](const change::YearReopened& c) {
                books_.nextYearFileName = c.link;
                history_.TakeStep(kCarryForwardTag);
                Signal();
            },
            [&](const change::NextYearOpened& c) {
                for (int slot = 0; slot < kSlotCount; ++slot)
                    books_.chart.accounts[slot].opening = c.openings[slot];
                books_.journal.Clear();
                ChangedForGood();
                Signal();
            },
            [&](const change::CarriedFrom& c) {
                ChangeRecord carried =
                    Change(ChangeKind::CarriedFrom, {c.closedName}, c.openingLines);
                if (c.newFile) {
                    books_.nextYearFileName.clear();
                    // The new year's history begins with where it came from.
                    carried.changed = Now();
                    history_.SetStartRecords({carried});
                } else {
                    Record({carried});
                }
                ChangedForGood();
                Signal();
            },
            [&](change::RecoveryRestored& c) {
                // The history reads the restore as the rows and templates it changed.
                history_.Add(
                    RecordsOfRestoredCopy(books_.journal.Rows(), c.recovered.journal.Rows(),
                                          TemplatesOf(books_), TemplatesOf(c.recovered), Now()),
                    0);
                books_ = std::move(c.recovered);
                // The books are again those the copy was made from.
                restoredUnnamedCopy_ = !c.origin;
                if (c.origin) origin_ = *c.origin;
                ChangedForGood();
                Signal();
            },
            [&](const change::BackupRestored&) {
                if (history_.path().isEmpty()) return;
                // What the history holds as saved, against the books the backup gave.
                const HistoryLoad load = LoadHistory(history_.path());
                const std::optional<QList<QString>> saved = load.status == HistoryLoad::Status::Read
                                                                ? JournalOfHistory(load.records)
                                                                : std::nullopt;
                const QList<QString>& rows = books_.journal.Rows();
                ChangeRecord record = Change(ChangeKind::BackupRestored, {}, {});
                if (saved) {
                    record.oldLines = RowsLacking(*saved, rows);
                    record.newLines = RowsLacking(rows, *saved);
                } else {
                    // A history that cannot be followed: the books as restored stand
                    // in for what it says.
                    record.kind = ChangeKind::Opened;
                    record.newLines = rows;
                }
                if (record.kind == ChangeKind::BackupRestored && record.oldLines.isEmpty() &&
                    record.newLines.isEmpty())
                    return;
                Record({record});
                // The file on disk is the backup already.
                const QString problem = history_.Saved(history_.path(), books_.journal, Now(),
                                                       [this] { return ReadBooksAsOpened(); });
                // The books as opened are those restored, which the record leads to.
                history_.FollowFromHere(Now());
                if (!problem.isEmpty()) emit historyProblem(problem);
            },
            [&](change::Replaced& c) {
                books_ = std::move(c.books);
                Signal();
            },
            [&](const change::UnpairedTemplateName& c) {
                if (c.index < books_.templateTexts.size() || c.index >= books_.templateNames.size())
                    return;
                ChangeRecord record =
                    Change(ChangeKind::TemplateDeleted, {books_.templateNames.takeAt(c.index)}, {});
                record.place = c.index + 1;
                Record({record});
                ChangedForGood();
                Signal();
            },
            [&](const change::Touched&) {
                ChangedForGood();
                Signal();
            },
        },
        change);
}

void BooksDocument::ApplyEdit(const BooksEdit& edit) {
    if (groupDepth_ == 0) {
        BeginGroup(ActionOf(edit));
        ApplyEdit(edit);
        (void)EndGroup();
        return;
    }
    if (tovmira::ApplyEdit(books_, edit)) openStep_->edits.append(edit);
}

void BooksDocument::BeginGroup(ChangeKind action) {
    if (groupDepth_++ > 0) return;
    openStep_.emplace();
    openStep_->action = action;
    if (captureView_) openStep_->before = captureView_();
}

bool BooksDocument::EndGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0) return false;
    Step step = std::move(*openStep_);
    openStep_.reset();
    if (step.edits.isEmpty()) return false;
    if (captureView_) step.after = captureView_();
    step.serial = ++lastStep_;
    step.stateBefore = state_;
    state_ = step.stateAfter = ++lastState_;
    history_.Add(RecordsOfEdits(step.action, step.edits, ChangeCause::Action, Now()), step.serial);
    undo_.Push(std::move(step));
    modifiedState_ = kUnsaved;
    Signal();
    return true;
}

bool BooksDocument::ApplyAll(const QList<BooksEdit>& edits) {
    for (qsizetype i = 0; i < edits.size(); ++i) {
        if (tovmira::ApplyEdit(books_, edits[i])) continue;
        // The books are not as the step left them: take back what was applied.
        for (qsizetype j = i - 1; j >= 0; --j) (void)tovmira::ApplyEdit(books_, Inverse(edits[j]));
        return false;
    }
    return true;
}

BooksDocument::Turn BooksDocument::TurnStep(Step& step, ChangeCause cause) {
    const bool undoing = cause == ChangeCause::Undo;
    const QList<BooksEdit> edits = undoing ? InverseEdits(step.edits) : step.edits;
    if (!ApplyAll(edits)) {
        ClearUndo();
        return Turn::Stale;
    }
    // A step not yet saved leaves the history as if it had not been made (and its
    // records come back when it is turned again before a save); otherwise the turn
    // is a change of its own.
    if (QList<ChangeRecord> taken = history_.TakeStep(step.serial); !taken.isEmpty()) {
        step.stash = std::move(taken);
        step.stashedAtSave = saves_;
    } else if (!step.stash.isEmpty()) {
        QList<ChangeRecord> records = std::exchange(step.stash, {});
        // Turned again after a save, the records are a change made now.
        if (step.stashedAtSave != saves_) {
            const QDateTime now = Now();
            for (ChangeRecord& record : records) record.changed = now;
        }
        history_.Add(records, step.serial);
    } else {
        history_.Add(RecordsOfEdits(step.action, edits, cause, Now()), step.serial);
    }
    if (restoreView_) restoreView_(undoing ? step.before : step.after);
    return Turn::Turned;
}

BooksDocument::Turn BooksDocument::Undo() {
    if (!undo_.CanUndo()) return Turn::Nothing;
    const Turn turn = TurnStep(undo_.NextUndo(), ChangeCause::Undo);
    if (turn == Turn::Turned) {
        state_ = undo_.NextUndo().stateBefore;
        undo_.MoveToRedo();
    }
    FollowSavedState();
    return turn;
}

BooksDocument::Turn BooksDocument::Redo() {
    if (!undo_.CanRedo()) return Turn::Nothing;
    const Turn turn = TurnStep(undo_.NextRedo(), ChangeCause::Redo);
    if (turn == Turn::Turned) {
        state_ = undo_.NextRedo().stateAfter;
        undo_.MoveToUndo();
    }
    FollowSavedState();
    return turn;
}

void BooksDocument::FollowSavedState() {
    if (savedState_ == state_) {
        modifiedState_ = kSaved;
        // Nothing unsaved is left for a copy to keep.
        recovery_.Discard();
    } else {
        modifiedState_ = kUnsaved;
    }
    Signal();
}

bool BooksDocument::ClearUndo() {
    const bool any = undo_.CanUndo() || undo_.CanRedo();
    undo_.Clear();
    // With no step left the books are as saved only if they are now.
    savedState_ = modifiedState_ == kUnsaved ? std::nullopt : std::optional<quint64>(state_);
    return any;
}

void BooksDocument::SetSelectedRow(qsizetype index) {
    books_.journal.SetSelected(index);
}

void BooksDocument::ComputeTotals(const QString& periodEnd) {
    tovmira::ComputeTotals(books_.chart, books_.journal, periodEnd);
}

AccountLists BooksDocument::ListAccounts() {
    return RebuildAccountItems(books_.chart, books_.businessType);
}

void BooksDocument::FinishLoading() {
    modifiedState_ = kSaved;
    savedState_ = state_;
}

void BooksDocument::RestoreModifiedState(int state) {
    modifiedState_ = state;
    // The books are those the state was taken with: saved, they are in the state
    // saved; unsaved, they are not, but an undo may still lead back to it.
    if (state == kSaved)
        savedState_ = state_;
    else if (state == kUnsaved && savedState_ == state_)
        savedState_.reset();
}

QString BooksDocument::Saved(const QString& historyPath) {
    modifiedState_ = kSaved;
    savedState_ = state_;
    recovery_.Discard();
    ++saves_;
    origin_ = OriginOfDataFile(locations_, fileName_, origin_.booksId);
    restoredUnnamedCopy_ = false;
    return history_.Saved(historyPath, books_.journal, Now(),
                          [this] { return ReadBooksAsOpened(); });
}

BaselineRows BooksDocument::ReadBooksAsOpened() const {
    BaselineRows baseline;
    baseline.source = BackupFilePath(locations_, fileName_);
    Books books;
    ReadOptions options;
    // Only the journal is wanted: the chart definition is not needed for it.
    options.keepOpeningBalances = true;
    const ReadResult read = baseline.source.isEmpty()
                                ? ReadResult{false, 0, QStringLiteral("ファイル名として使えません")}
                                : ReadAccountingFile(baseline.source, books, options);
    if (!read.ok) {
        baseline.problem = QStringLiteral("開いたときの帳簿のバックアップ %1 が読めません（%2）")
                               .arg(QDir::toNativeSeparators(baseline.source), read.Describe());
        return baseline;
    }
    baseline.rows = books.journal.Rows();
    return baseline;
}

void BooksDocument::SaveFailed() {
    modifiedState_ = kUnsaved;
    savedState_.reset();
    Signal();
}

QString BooksDocument::OpenHistory(const QString& historyPath) {
    const quint64 epoch = ++historyCheckEpoch_;
    WaitForHistoryCheck();
    const QString opened = history_.Open(historyPath, books_.journal, Now());
    if (history_.path().isEmpty()) return opened;
    const Journal asOpened = books_.journal;
    if (HistoryFileSize(historyPath) <= kHistoryCheckedAtOnce) {
        const QString whole =
            history_.CheckWhole(historyPath, LoadHistory(historyPath), asOpened, Now());
        if (opened.isEmpty() || whole.isEmpty()) return opened + whole;
        return opened + QStringLiteral("\r\n\r\n") + whole;
    }
    historyCheck_ = std::thread([this, historyPath, asOpened, epoch] {
        HistoryLoad load = LoadHistory(historyPath);
        QMetaObject::invokeMethod(
            this,
            [this, historyPath, asOpened, epoch, load = std::move(load)] {
                if (epoch != historyCheckEpoch_) return;
                const QString whole = history_.CheckWhole(historyPath, load, asOpened, Now());
                if (!whole.isEmpty()) emit historyProblem(whole);
            },
            Qt::QueuedConnection);
    });
    return opened;
}

void BooksDocument::WaitForHistoryCheck() {
    if (historyCheck_.joinable()) historyCheck_.join();
}

void BooksDocument::BeginBooks() {
    origin_ = OriginOfDataFile(locations_, fileName_, NewBooksId());
    restoredUnnamedCopy_ = false;
}

void BooksDocument::BeginUnsavedBooks() {
    origin_ = RecoveryOrigin{NewBooksId(), {}, -1, {}};
    restoredUnnamedCopy_ = false;
}

bool BooksDocument::RemoveOwnRecoveryCopy(const QString& name) const {
    return restoredUnnamedCopy_ ? RemoveRecoveryCopy(locations_, name)
                                : RemoveRecoveryCopyOf(locations_, name, origin_.booksId);
}

}  // namespace tovmira
