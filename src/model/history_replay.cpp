#include "model/history_replay.h"

#include <QHash>

#include "books/journal.h"

namespace tovmira {

namespace {

bool RowAt(const Journal& journal, qsizetype place, const QStringList& lines) {
    return place >= 1 && place <= journal.Count() && !lines.isEmpty() &&
           journal.At(place - 1) == lines.first();
}

bool Replay(Journal& journal, const ChangeRecord& record) {
    switch (record.kind) {
        case ChangeKind::Opened:
            journal.Clear();
            for (const QString& row : record.newLines) journal.Append(row);
            return true;
        case ChangeKind::Posted:
            if (record.place < 1 || record.place > journal.Count() + 1 || record.newLines.isEmpty())
                return false;
            journal.Insert(record.place - 1, record.newLines.first());
            return true;
        case ChangeKind::Deleted:
            if (!RowAt(journal, record.place, record.oldLines)) return false;
            journal.RemoveAt(record.place - 1);
            return true;
        case ChangeKind::Corrected:
        case ChangeKind::Moved: {
            const QStringList& before =
                record.kind == ChangeKind::Corrected ? record.oldLines : record.newLines;
            if (!RowAt(journal, record.place, before) || record.newLines.isEmpty()) return false;
            journal.RemoveAt(record.place - 1);
            const qsizetype to = (record.to > 0 ? record.to : record.place) - 1;
            if (to > journal.Count()) return false;
            journal.Insert(to, record.newLines.first());
            return true;
        }
        case ChangeKind::BackupRestored:
            for (const QString& row : record.oldLines) {
                const qsizetype at = journal.Rows().lastIndexOf(row);
                if (at < 0) return false;
                journal.RemoveAt(at);
            }
            for (const QString& row : record.newLines) journal.InsertByDate(row);
            return true;
        case ChangeKind::TemplateAdded:
        case ChangeKind::TemplateDeleted:
        case ChangeKind::AccountRenamed:
        case ChangeKind::OpeningBalance:
        case ChangeKind::Converted:
        case ChangeKind::CarriedForward:
        case ChangeKind::CarriedFrom:
        case ChangeKind::TaxSwitched:
            return true;
    }
    return false;
}

}  // namespace

std::optional<QList<QString>> JournalOfHistory(const QList<ChangeRecord>& records) {
    Journal journal;
    for (const ChangeRecord& record : records)
        if (!Replay(journal, record)) return std::nullopt;
    return journal.Rows();
}

QList<QString> RowsLacking(const QList<QString>& before, const QList<QString>& after) {
    QHash<QString, qsizetype> left;
    for (const QString& row : after) ++left[row];
    QList<QString> lacking;
    for (const QString& row : before) {
        auto it = left.find(row);
        if (it != left.end() && it.value() > 0)
            --it.value();
        else
            lacking.append(row);
    }
    return lacking;
}

}  // namespace tovmira
