#include "model/undo_stack.h"

#include "platform/overloaded.h"

namespace tovmira {

namespace {

ChangeRecord Record(ChangeKind kind, ChangeCause cause, const QDateTime& when, qsizetype index) {
    ChangeRecord record;
    record.changed = when;
    record.cause = cause;
    record.kind = kind;
    record.place = index + 1;
    return record;
}

// The records of one edit; a batch is read as the postings (or deletions) of its
// rows, one by one. Removals go from the last row up, so each place is still the
// row's place when its record is read in turn.
void AppendRecords(QList<ChangeRecord>& records, const BooksEdit& edit, ChangeCause cause,
                   const QDateTime& when) {
    std::visit(
        Overloaded{
            [&](const edit::InsertRow& e) {
                ChangeRecord record = Record(ChangeKind::Posted, cause, when, e.index);
                record.newLines = {e.row};
                records.append(record);
            },
            [&](const edit::RemoveRow& e) {
                ChangeRecord record = Record(ChangeKind::Deleted, cause, when, e.index);
                record.oldLines = {e.row};
                records.append(record);
            },
            [&](const edit::ReplaceRow& e) {
                ChangeRecord record = Record(ChangeKind::Corrected, cause, when, e.index);
                record.oldLines = {e.oldRow};
                record.newLines = {e.newRow};
                records.append(record);
            },
            [&](const edit::MoveRow& e) {
                ChangeRecord record = Record(ChangeKind::Moved, cause, when, e.from);
                record.to = e.to + 1;
                record.newLines = {e.row};
                records.append(record);
            },
            [&](const edit::InsertTemplate& e) {
                ChangeRecord record = Record(ChangeKind::TemplateAdded, cause, when, e.index);
                record.newLines = {e.name, e.text};
                records.append(record);
            },
            [&](const edit::RemoveTemplate& e) {
                ChangeRecord record = Record(ChangeKind::TemplateDeleted, cause, when, e.index);
                record.oldLines = {e.name, e.text};
                records.append(record);
            },
            [&](const edit::InsertRows& e) {
                for (qsizetype i = 0; i < e.rows.size(); ++i)
                    AppendRecords(records, edit::InsertRow{e.places[i], e.rows[i]}, cause, when);
            },
            [&](const edit::RemoveRows& e) {
                for (qsizetype i = e.rows.size() - 1; i >= 0; --i)
                    AppendRecords(records, edit::RemoveRow{e.places[i], e.rows[i]}, cause, when);
            },
        },
        edit);
}

}  // namespace

ChangeKind ActionOf(const BooksEdit& edit) {
    return std::visit(Overloaded{
                          [](const edit::InsertRow&) { return ChangeKind::Posted; },
                          [](const edit::RemoveRow&) { return ChangeKind::Deleted; },
                          [](const edit::ReplaceRow&) { return ChangeKind::Corrected; },
                          [](const edit::MoveRow&) { return ChangeKind::Moved; },
                          [](const edit::InsertTemplate&) { return ChangeKind::TemplateAdded; },
                          [](const edit::RemoveTemplate&) { return ChangeKind::TemplateDeleted; },
                          [](const edit::InsertRows&) { return ChangeKind::Posted; },
                          [](const edit::RemoveRows&) { return ChangeKind::Deleted; },
                      },
                      edit);
}

QList<ChangeRecord> RecordsOfEdits(ChangeKind action, const QList<BooksEdit>& edits,
                                   ChangeCause cause, const QDateTime& when) {
    // A correction that moved the row by its new date is a removal and an
    // insertion: one change for the reader, from the old place to the new.
    if (action == ChangeKind::Corrected && edits.size() == 2) {
        const auto* removed = std::get_if<edit::RemoveRow>(&edits[0]);
        const auto* inserted = std::get_if<edit::InsertRow>(&edits[1]);
        if (removed && inserted) {
            ChangeRecord record = Record(ChangeKind::Corrected, cause, when, removed->index);
            if (inserted->index != removed->index) record.to = inserted->index + 1;
            record.oldLines = {removed->row};
            record.newLines = {inserted->row};
            return {record};
        }
    }
    QList<ChangeRecord> records;
    records.reserve(edits.size());
    for (const BooksEdit& edit : edits) AppendRecords(records, edit, cause, when);
    return records;
}

}  // namespace tovmira
