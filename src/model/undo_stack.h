#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <deque>

#include "history/change_record.h"
#include "model/books_edit.h"

namespace tovmira {

// What the selection and the entry panel showed, put back with an undone step.
template <typename Panel>
struct ViewState {
    qsizetype selectedRow = -1;
    Panel entry;
    qsizetype selectedTemplate = -1;
    bool templatePanelVisible = false;
};

// One user action: its kind for the history, the edits in the order they were
// made, and the view before and after it.
template <typename Panel>
struct UndoStep {
    ChangeKind action = ChangeKind::Posted;
    QList<BooksEdit> edits;
    ViewState<Panel> before;
    ViewState<Panel> after;
    // Tells the step's records in the history apart from others not yet saved.
    quint64 serial = 0;
    // The states of the books (as BooksDocument numbers them) before and after
    // the step: undoing it puts the books back in the one, redoing it in the other.
    quint64 stateBefore = 0;
    quint64 stateAfter = 0;
    // The records of the step that an undo or redo took out of the unsaved
    // history; they go back in when the step is turned the other way again.
    QList<ChangeRecord> stash;
    // How many saves had been made when the stash was taken: one made since
    // makes the records' return a change of that moment.
    quint64 stashedAtSave = 0;
};

// The history records of a step as the user made it (cause Action), or of its
// undoing (Undo: the inverse edits) or redoing (Redo). A correction made of a
// removal and an insertion is one record.
QList<ChangeRecord> RecordsOfEdits(ChangeKind action, const QList<BooksEdit>& edits,
                                   ChangeCause cause, const QDateTime& when);
// The kind of change the history names an edit by when it is made alone.
ChangeKind ActionOf(const BooksEdit& edit);

// The undo and redo lists: the most recent step last. A new step empties the
// redo list; the oldest steps go beyond kLimit.
template <typename Panel>
class UndoStack {
public:
    static constexpr std::size_t kLimit = 1000;
    using Step = UndoStep<Panel>;

    void Push(Step step) {
        redo_.clear();
        undo_.push_back(std::move(step));
        if (undo_.size() > kLimit) undo_.pop_front();
    }
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    Step& NextUndo() { return undo_.back(); }
    Step& NextRedo() { return redo_.back(); }
    void MoveToRedo() {
        redo_.push_back(std::move(undo_.back()));
        undo_.pop_back();
    }
    void MoveToUndo() {
        undo_.push_back(std::move(redo_.back()));
        redo_.pop_back();
    }
    void Clear() {
        undo_.clear();
        redo_.clear();
    }

private:
    std::deque<Step> undo_;
    std::deque<Step> redo_;
};

}  // namespace tovmira
