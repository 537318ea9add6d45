// Undo and redo, the change groups that make their steps, and the correction
// history's part in opening and saving.
#include "model/app_state.h"
#include "model/change_group.h"
#include "storage/companion_files.h"

namespace tovmira {

ViewState<EntryPanel> AppState::CaptureView() const {
    return {books().journal.Selected(), entry_, selectedTemplate_, templatePanelVisible_};
}

void AppState::RestoreView(const ViewState<EntryPanel>& view) {
    const Journal& journal = books().journal;
    doc_.SetSelectedRow(
        view.selectedRow >= 0 && view.selectedRow < journal.Count() ? view.selectedRow : -1);
    entry_ = view.entry;
    if (entry_.debitItem >= 0 && entry_.debitItem < lists_.items.size())
        lists_.debitSelected = entry_.debitItem;
    if (entry_.creditItem >= 0 && entry_.creditItem < lists_.items.size())
        lists_.creditSelected = entry_.creditItem;
    selectedTemplate_ =
        view.selectedTemplate < books().templateNames.size() ? view.selectedTemplate : -1;
    templatePanelVisible_ = view.templatePanelVisible;
}

void AppState::BeginChangeGroup(ChangeKind action) {
    doc_.BeginGroup(action);
}

void AppState::EndChangeGroup() {
    if (doc_.EndGroup()) emit changed();
}

qsizetype AppState::EditInsertByDate(const QString& row) {
    const qsizetype position = books().journal.InsertPosition(row);
    Edit(edit::InsertRow{position, row});
    return position;
}

void AppState::FollowTurn(BooksDocument::Turn turn, bool undoing) {
    switch (turn) {
        case BooksDocument::Turn::Nothing:
            return;
        case BooksDocument::Turn::Stale:
            dialogs_.ShowMessage(Notice(
                undoing ? QStringLiteral("帳簿が操作したときと変わっているため元に戻せません")
                        : QStringLiteral("帳簿が操作したときと変わっているためやり直せません"),
                undoing ? QStringLiteral("元に戻す") : QStringLiteral("やり直し"),
                MessageIcon::Warning));
            emit changed();
            return;
        case BooksDocument::Turn::Turned:
            RefreshShownScreen();
            emit changed();
            return;
    }
}

void AppState::Undo() {
    FollowTurn(doc_.Undo(), true);
}

void AppState::Redo() {
    FollowTurn(doc_.Redo(), false);
}

void AppState::ClearUndo(const QString& why) {
    if (doc_.ClearUndo() && !why.isEmpty()) ShowNotice(why);
    emit changed();
}

QString AppState::HistoryPath() const {
    if (locations().dataFolder.isEmpty() || fileName().isEmpty()) return {};
    // The folder is made here; when it cannot be, writing the file says so.
    CreateCompanionFolder(locations(), fileName());
    return CompanionFilePath(locations(), fileName(), CompanionFile::History);
}

void AppState::ReportHistoryProblem(const QString& problem) {
    if (problem.isEmpty()) return;
    dialogs_.ShowMessage(Notice(problem, kMainWindowCaption, MessageIcon::Warning));
}

void AppState::ReportCompanionFailure(const CompanionFailure& failure) {
    if (toldFailures_.contains(failure.Key())) return;
    toldFailures_.insert(failure.Key());
    dialogs_.ShowMessage(Notice(failure.Message(), kMainWindowCaption, MessageIcon::Warning));
}

}  // namespace tovmira
