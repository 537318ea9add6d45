#include "model/undo_stack.h"

#include "import/row_insertion.h"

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
        case BooksEdit::Kind::InsertRows:
            inverse.kind = BooksEdit::Kind::RemoveRows;
            return inverse;
        case BooksEdit::Kind::RemoveRows:
            inverse.kind = BooksEdit::Kind::InsertRows;
            return inverse;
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

namespace {

// Whether a batch's places are one per row, ascending, and inside a journal of
// `count` rows.
bool AscendingPlaces(const BooksEdit& edit, qsizetype count) {
    if (edit.places.size() != edit.rows.size()) return false;
    qsizetype previous = -1;
    for (const qsizetype place : edit.places) {
        if (place <= previous || place >= count) return false;
        previous = place;
    }
    return true;
}

// The journal without the batch's rows, in one pass.
void RemoveBatch(Journal& journal, const BooksEdit& edit) {
    const QList<QString> old = journal.Rows();
    journal.Clear();
    journal.Reserve(old.size() - edit.places.size());
    qsizetype next = 0;
    for (qsizetype place = 0; place < old.size(); ++place) {
        if (next < edit.places.size() && edit.places[next] == place)
            ++next;
        else
            journal.Append(old[place]);
    }
}

}  // namespace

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
        case BooksEdit::Kind::InsertRows:
            return AscendingPlaces(edit, rows + edit.rows.size());
        case BooksEdit::Kind::RemoveRows:
            if (!AscendingPlaces(edit, rows)) return false;
            for (qsizetype i = 0; i < edit.places.size(); ++i)
                if (journal.At(edit.places[i]) != edit.rows[i]) return false;
            return true;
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
        case BooksEdit::Kind::InsertRows:
            InsertAtPlaces(journal, {edit.places, edit.rows});
            break;
        case BooksEdit::Kind::RemoveRows:
            RemoveBatch(journal, edit);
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
        case BooksEdit::Kind::InsertRows:
        case BooksEdit::Kind::RemoveRows:
            break;  // one record per row: see RecordsOfEdits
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
    for (const BooksEdit& edit : edits) {
        if (edit.kind != BooksEdit::Kind::InsertRows && edit.kind != BooksEdit::Kind::RemoveRows) {
            records.append(RecordOf(edit, cause, when));
            continue;
        }
        // A batch is read as the postings (or deletions) of its rows, one by one.
        // Removals go from the last row up, so each place is still the row's place
        // when its record is read in turn.
        const bool inserted = edit.kind == BooksEdit::Kind::InsertRows;
        for (qsizetype n = 0; n < edit.rows.size(); ++n) {
            const qsizetype i = inserted ? n : edit.rows.size() - 1 - n;
            BooksEdit one;
            one.kind = inserted ? BooksEdit::Kind::InsertRow : BooksEdit::Kind::RemoveRow;
            one.index = edit.places[i];
            (inserted ? one.newText : one.oldText) = edit.rows[i];
            records.append(RecordOf(one, cause, when));
        }
    }
    return records;
}

}  // namespace tovmira
