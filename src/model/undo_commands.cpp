// Undo and redo, the change groups that make their steps, and the correction
// history's part in opening and saving.
#include "model/app_state.h"
#include "model/change_group.h"
#include "storage/companion_files.h"

namespace tovmira {

namespace {

ChangeKind ActionOf(const BooksEdit& edit) {
    switch (edit.kind) {
        case BooksEdit::Kind::InsertRow:
            return ChangeKind::Posted;
        case BooksEdit::Kind::RemoveRow:
            return ChangeKind::Deleted;
        case BooksEdit::Kind::ReplaceRow:
            return ChangeKind::Corrected;
        case BooksEdit::Kind::MoveRow:
            return ChangeKind::Moved;
        case BooksEdit::Kind::InsertTemplate:
            return ChangeKind::TemplateAdded;
        case BooksEdit::Kind::RemoveTemplate:
            return ChangeKind::TemplateDeleted;
        case BooksEdit::Kind::InsertRows:
            return ChangeKind::Posted;
        case BooksEdit::Kind::RemoveRows:
            return ChangeKind::Deleted;
    }
    return ChangeKind::Posted;
}

}  // namespace

QDateTime AppState::Now() const {
    QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    // The history keeps whole seconds.
    return now.addMSecs(-now.time().msec());
}

ViewState<EntryPanel> AppState::CaptureView() const {
    return {books_.journal.Selected(), entry_, selectedTemplate_, templatePanelVisible_};
}

void AppState::RestoreView(const ViewState<EntryPanel>& view) {
    Journal& journal = books_.journal;
    journal.SetSelected(
        view.selectedRow >= 0 && view.selectedRow < journal.Count() ? view.selectedRow : -1);
    entry_ = view.entry;
    if (entry_.debitItem >= 0 && entry_.debitItem < lists_.items.size())
        lists_.debitSelected = entry_.debitItem;
    if (entry_.creditItem >= 0 && entry_.creditItem < lists_.items.size())
        lists_.creditSelected = entry_.creditItem;
    selectedTemplate_ =
        view.selectedTemplate < books_.templateNames.size() ? view.selectedTemplate : -1;
    templatePanelVisible_ = view.templatePanelVisible;
}

void AppState::BeginChangeGroup(ChangeKind action) {
    if (groupDepth_++ > 0) return;
    openStep_.emplace();
    openStep_->action = action;
    openStep_->before = CaptureView();
}

void AppState::EndChangeGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    UndoStep<EntryPanel> step = std::move(*openStep_);
    openStep_.reset();
    if (step.edits.isEmpty()) return;
    step.after = CaptureView();
    step.serial = ++lastStep_;
    history_.Add(RecordsOfEdits(step.action, step.edits, ChangeCause::Action, Now()), step.serial);
    undo_.Push(std::move(step));
    emit changed();
}

void AppState::Edit(const BooksEdit& edit) {
    if (groupDepth_ == 0) {
        ChangeGroup group(*this, ActionOf(edit));
        Edit(edit);
        return;
    }
    if (ApplyEdit(books_, edit)) openStep_->edits.append(edit);
}

qsizetype AppState::EditInsertByDate(const QString& row) {
    const qsizetype position = books_.journal.InsertPosition(row);
    Edit({BooksEdit::Kind::InsertRow, position, 0, {}, row, {}, {}, {}});
    return position;
}

bool AppState::ApplyAll(const QList<BooksEdit>& edits) {
    for (qsizetype i = 0; i < edits.size(); ++i) {
        if (ApplyEdit(books_, edits[i])) continue;
        // The books are not as the step left them: take back what was applied.
        for (qsizetype j = i - 1; j >= 0; --j) ApplyEdit(books_, Inverse(edits[j]));
        return false;
    }
    return true;
}

bool AppState::TurnStep(UndoStep<EntryPanel>& step, ChangeCause cause) {
    const bool undoing = cause == ChangeCause::Undo;
    const QList<BooksEdit> edits = undoing ? InverseEdits(step.edits) : step.edits;
    if (!ApplyAll(edits)) {
        undo_.Clear();
        dialogs_.ShowMessage(
            Notice(undoing ? QStringLiteral("帳簿が操作したときと変わっているため元に戻せません")
                           : QStringLiteral("帳簿が操作したときと変わっているためやり直せません"),
                   undoing ? QStringLiteral("元に戻す") : QStringLiteral("やり直し"),
                   MessageIcon::Warning));
        emit changed();
        return false;
    }
    // A step not yet saved leaves the history as if it had not been made (and its
    // records come back when it is turned again); otherwise the turn is a change
    // of its own.
    if (QList<ChangeRecord> taken = history_.TakeStep(step.serial); !taken.isEmpty()) {
        step.stash = std::move(taken);
    } else if (!step.stash.isEmpty()) {
        history_.Add(std::exchange(step.stash, {}), step.serial);
    } else {
        history_.Add(RecordsOfEdits(step.action, edits, cause, Now()), step.serial);
    }
    RestoreView(undoing ? step.before : step.after);
    return true;
}

void AppState::Undo() {
    if (!undo_.CanUndo() || !TurnStep(undo_.NextUndo(), ChangeCause::Undo)) return;
    undo_.MoveToRedo();
    MarkChanged();
    RefreshShownScreen();
    emit changed();
}

void AppState::Redo() {
    if (!undo_.CanRedo() || !TurnStep(undo_.NextRedo(), ChangeCause::Redo)) return;
    undo_.MoveToUndo();
    MarkChanged();
    RefreshShownScreen();
    emit changed();
}

void AppState::RecordChange(ChangeRecord record, quint64 tag) {
    record.changed = Now();
    history_.Add({record}, tag);
}

void AppState::ClearUndo(const QString& why) {
    const bool any = undo_.CanUndo() || undo_.CanRedo();
    undo_.Clear();
    if (any && !why.isEmpty()) ShowNotice(why);
    emit changed();
}

QString AppState::HistoryPath() const {
    if (locations_.dataFolder.isEmpty() || fileName_.isEmpty()) return {};
    // The folder is made here; when it cannot be, writing the file says so.
    CreateCompanionFolder(locations_, fileName_);
    return CompanionFilePath(locations_, fileName_, CompanionFile::History);
}

void AppState::ReportHistoryProblem(const QString& problem) {
    if (problem.isEmpty()) return;
    dialogs_.ShowMessage(Notice(problem, kMainWindowCaption, MessageIcon::Warning));
}

}  // namespace tovmira
