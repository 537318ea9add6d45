#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <deque>

#include "books/books.h"
#include "history/change_record.h"

namespace tovmira {

// One primitive change of the books that can be applied and taken back: a row
// inserted, removed, replaced or moved, a template added or removed.
struct BooksEdit {
    enum class Kind {
        InsertRow,
        RemoveRow,
        ReplaceRow,
        MoveRow,
        InsertTemplate,
        RemoveTemplate,
        // Many rows at once (an import): `places` are the rows' indexes in the
        // journal with them, ascending, and `rows` their texts in the same order.
        // One pass over the journal, so a hundred thousand rows take no longer to
        // put in or take out than one copy of it.
        InsertRows,
        RemoveRows,
    };
    Kind kind = Kind::InsertRow;
    qsizetype index = 0;      // the row or template it acts on
    qsizetype to = 0;         // MoveRow: where the row goes
    QString oldText;          // the row (or stored template text) before
    QString newText;          // the row (or stored template text) after
    QString name;             // a template's name
    QList<qsizetype> places;  // InsertRows, RemoveRows
    QStringList rows;         // InsertRows, RemoveRows

    bool operator==(const BooksEdit&) const = default;
};

// The edit that takes an edit back.
BooksEdit Inverse(const BooksEdit& edit);

// Whether the books stand as the edit expects (the row it removes is there, the
// place it inserts at exists, ...).
bool CanApply(const Books& books, const BooksEdit& edit);
// Applies an edit that CanApply; returns false and changes nothing otherwise.
bool ApplyEdit(Books& books, const BooksEdit& edit);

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
    // The records of the step that an undo or redo took out of the unsaved
    // history; they go back in when the step is turned the other way again.
    QList<ChangeRecord> stash;
};

// The history records of a step as the user made it (cause Action), or of its
// undoing (Undo: the inverse edits) or redoing (Redo). A correction made of a
// removal and an insertion is one record.
QList<ChangeRecord> RecordsOfEdits(ChangeKind action, const QList<BooksEdit>& edits,
                                   ChangeCause cause, const QDateTime& when);
QList<BooksEdit> InverseEdits(const QList<BooksEdit>& edits);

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
