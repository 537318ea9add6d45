#include "model/undo_stack.h"

namespace tovmira {

BooksEdit Inverse(const BooksEdit& edit) {
    BooksEdit inverse = edit;
    switch (edit.kind) {
        case BooksEdit::Kind::InsertRow:
            inverse.kind = BooksEdit::Kind::RemoveRow;
            break;
        case BooksEdit::Kind::RemoveRow:
            inverse.kind = BooksEdit::Kind::InsertRow;
            break;
        case BooksEdit::Kind::ReplaceRow:
            break;
        case BooksEdit::Kind::MoveRow:
            // The same row goes back: its text stays where CanApply looks for it.
            inverse.index = edit.to;
            inverse.to = edit.index;
            return inverse;
        case BooksEdit::Kind::InsertTemplate:
            inverse.kind = BooksEdit::Kind::RemoveTemplate;
            break;
        case BooksEdit::Kind::RemoveTemplate:
            inverse.kind = BooksEdit::Kind::InsertTemplate;
            break;
    }
    std::swap(inverse.oldText, inverse.newText);
    return inverse;
}

QList<BooksEdit> InverseEdits(const QList<BooksEdit>& edits) {
    QList<BooksEdit> inverse;
    inverse.reserve(edits.size());
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) inverse.append(Inverse(*it));
    return inverse;
}

bool CanApply(const Books& books, const BooksEdit& edit) {
    const Journal& journal = books.journal;
    const qsizetype rows = journal.Count();
    const qsizetype templates = books.templateNames.size();
    switch (edit.kind) {
        case BooksEdit::Kind::InsertRow:
            return edit.index >= 0 && edit.index <= rows;
        case BooksEdit::Kind::RemoveRow:
        case BooksEdit::Kind::ReplaceRow:
            return edit.index >= 0 && edit.index < rows && journal.At(edit.index) == edit.oldText;
        case BooksEdit::Kind::MoveRow:
            return edit.index >= 0 && edit.index < rows && edit.to >= 0 && edit.to < rows &&
                   journal.At(edit.index) == edit.oldText;
        case BooksEdit::Kind::InsertTemplate:
            return edit.index >= 0 && edit.index <= templates &&
                   books.templateTexts.size() == templates;
        case BooksEdit::Kind::RemoveTemplate:
            return edit.index >= 0 && edit.index < templates &&
                   books.templateTexts.size() == templates &&
                   books.templateNames[edit.index] == edit.name &&
                   books.templateTexts[edit.index] == edit.oldText;
    }
    return false;
}

bool ApplyEdit(Books& books, const BooksEdit& edit) {
    if (!CanApply(books, edit)) return false;
    Journal& journal = books.journal;
    switch (edit.kind) {
        case BooksEdit::Kind::InsertRow:
            journal.Insert(edit.index, edit.newText);
            break;
        case BooksEdit::Kind::RemoveRow:
            journal.RemoveAt(edit.index);
            break;
        case BooksEdit::Kind::ReplaceRow:
            journal.Replace(edit.index, edit.newText);
            break;
        case BooksEdit::Kind::MoveRow:
            if (edit.to == edit.index + 1 || edit.to == edit.index - 1) {
                journal.Swap(edit.index, edit.to);
            } else {
                journal.RemoveAt(edit.index);
                journal.Insert(edit.to, edit.oldText);
            }
            break;
        case BooksEdit::Kind::InsertTemplate:
            books.templateNames.insert(edit.index, edit.name);
            books.templateTexts.insert(edit.index, edit.newText);
            break;
        case BooksEdit::Kind::RemoveTemplate:
            books.templateNames.removeAt(edit.index);
            books.templateTexts.removeAt(edit.index);
            break;
    }
    return true;
}

namespace {

ChangeRecord RecordOf(const BooksEdit& edit, ChangeCause cause, const QDateTime& when) {
    ChangeRecord record;
    record.changed = when;
    record.cause = cause;
    record.place = edit.index + 1;
    switch (edit.kind) {
        case BooksEdit::Kind::InsertRow:
            record.kind = ChangeKind::Posted;
            record.newLines = {edit.newText};
            break;
        case BooksEdit::Kind::RemoveRow:
            record.kind = ChangeKind::Deleted;
            record.oldLines = {edit.oldText};
            break;
        case BooksEdit::Kind::ReplaceRow:
            record.kind = ChangeKind::Corrected;
            record.oldLines = {edit.oldText};
            record.newLines = {edit.newText};
            break;
        case BooksEdit::Kind::MoveRow:
            record.kind = ChangeKind::Moved;
            record.to = edit.to + 1;
            record.newLines = {edit.oldText};
            break;
        case BooksEdit::Kind::InsertTemplate:
            record.kind = ChangeKind::TemplateAdded;
            record.newLines = {edit.name, edit.newText};
            break;
        case BooksEdit::Kind::RemoveTemplate:
            record.kind = ChangeKind::TemplateDeleted;
            record.oldLines = {edit.name, edit.oldText};
            break;
    }
    return record;
}

}  // namespace

QList<ChangeRecord> RecordsOfEdits(ChangeKind action, const QList<BooksEdit>& edits,
                                   ChangeCause cause, const QDateTime& when) {
    // A correction that moved the row by its new date is a removal and an
    // insertion: one change for the reader, from the old place to the new.
    if (action == ChangeKind::Corrected && edits.size() == 2 &&
        edits[0].kind == BooksEdit::Kind::RemoveRow &&
        edits[1].kind == BooksEdit::Kind::InsertRow) {
        ChangeRecord record;
        record.changed = when;
        record.cause = cause;
        record.kind = ChangeKind::Corrected;
        record.place = edits[0].index + 1;
        if (edits[1].index != edits[0].index) record.to = edits[1].index + 1;
        record.oldLines = {edits[0].oldText};
        record.newLines = {edits[1].newText};
        return {record};
    }
    QList<ChangeRecord> records;
    records.reserve(edits.size());
    for (const BooksEdit& edit : edits) records.append(RecordOf(edit, cause, when));
    return records;
}

}  // namespace tovmira
