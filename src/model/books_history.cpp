#include "model/books_history.h"

#include <QDir>
#include <QFileInfo>

#include "storage/companion_files.h"

namespace tovmira {

QString PendingHistoryPath(const QString& historyPath) {
    if (historyPath.isEmpty()) return {};
    return QFileInfo(historyPath).dir().filePath(CompanionFileName(CompanionFile::PendingHistory));
}

ChangeRecord JournalAsFound(const Journal& journal, const QDateTime& now) {
    ChangeRecord record;
    record.saved = now;
    record.changed = now;
    record.kind = ChangeKind::Opened;
    record.newLines = journal.Rows();
    return record;
}

QString BooksHistory::Follow(const PendingAppend& result, const QList<ChangeRecord>& records) {
    if (result.write.ok) {
        size_ = result.write.size;
        unwritten_.clear();
        return result.message;
    }
    // The file is as it was; the changes wait on disk, or, when even that
    // failed, here until the next save.
    size_ = HistoryFileSize(path_);
    unwritten_ = result.pendingLeft > 0 ? QList<ChangeRecord>() : records;
    return result.message;
}

QString BooksHistory::Start(const QString& path, const QList<ChangeRecord>& records,
                            const QDateTime& now, bool booksSaved) {
    path_ = path;
    const QList<ChangeRecord> all = unwritten_ + records;
    return Follow(StartHistoryWithPending(path, PendingHistoryPath(path), all, now, booksSaved),
                  all);
}

QString BooksHistory::Repair(const QString& path, const HistoryLoad& load,
                             const QList<ChangeRecord>& more, const QDateTime& now) {
    const HistoryRepair repair = RepairHistory(path, load, more, now);
    if (!repair.ok) {
        // Nothing is recorded rather than written over what the damaged file holds.
        path_.clear();
        size_ = -1;
        return repair.message;
    }
    path_ = path;
    size_ = repair.size;
    // What waited for the history before the damage goes in after what was kept.
    if (PendingHistoryCount(PendingHistoryPath(path)) == 0 && unwritten_.isEmpty())
        return repair.message;
    const QList<ChangeRecord> waiting = std::exchange(unwritten_, {});
    const QString appended = Follow(
        AppendHistoryWithPending(path_, PendingHistoryPath(path_), waiting, size_, now), waiting);
    return appended.isEmpty() ? repair.message
                              : repair.message + QStringLiteral("\r\n\r\n") + appended;
}

QString BooksHistory::Open(const QString& path, const Journal& journal, const QDateTime& now) {
    pending_.clear();
    unwritten_.clear();
    start_.clear();
    path_.clear();
    size_ = -1;
    if (path.isEmpty()) return {};
    const HistoryLoad load = ProbeHistory(path);
    if (load.status == HistoryLoad::Status::Read) {
        path_ = path;
        size_ = load.size;
        return {};
    }
    if (load.status == HistoryLoad::Status::Damaged)
        return Repair(path, LoadHistory(path), {JournalAsFound(journal, now)}, now);
    return Start(path, {JournalAsFound(journal, now)}, now);
}

QString BooksHistory::CheckWhole(const QString& path, const HistoryLoad& load,
                                 const Journal& journal, const QDateTime& now) {
    if (path.isEmpty() || path != path_ || load.status != HistoryLoad::Status::Damaged) return {};
    return Repair(path, load, {JournalAsFound(journal, now)}, now);
}

void BooksHistory::Add(const QList<ChangeRecord>& records, quint64 step) {
    for (const ChangeRecord& record : records) pending_.append({record, step});
}

QList<ChangeRecord> BooksHistory::TakeStep(quint64 step) {
    QList<ChangeRecord> taken;
    if (step == 0) return taken;
    for (qsizetype i = 0; i < pending_.size();) {
        if (pending_[i].step == step) {
            taken.append(pending_.takeAt(i).record);
        } else {
            ++i;
        }
    }
    return taken;
}

QList<ChangeRecord> BooksHistory::Unsaved() const {
    QList<ChangeRecord> records;
    for (const Pending& pending : pending_) records.append(pending.record);
    return records;
}

QString BooksHistory::Saved(const QString& path, const Journal& journal, const QDateTime& now) {
    if (paused_) return {};
    QList<ChangeRecord> records = std::exchange(unwritten_, {});
    for (Pending& pending : pending_) {
        pending.record.saved = now;
        records.append(pending.record);
    }
    pending_.clear();
    QList<ChangeRecord> start = std::exchange(start_, {});
    if (path.isEmpty()) {
        path_.clear();
        return {};
    }
    // The file the history was kept for, unchanged since: the changes go at its end.
    if (path != path_ || size_ < 0 || HistoryFileSize(path) != size_) {
        const HistoryLoad load = ProbeHistory(path);
        if (load.status != HistoryLoad::Status::Read) {
            // No history to add to: it begins here, with the journal as saved,
            // which holds every change made before.
            for (ChangeRecord& record : start) record.saved = now;
            if (start.isEmpty()) start = {JournalAsFound(journal, now)};
            if (load.status == HistoryLoad::Status::Damaged)
                return Repair(path, LoadHistory(path), start, now);
            return Start(path, start, now, true);
        }
        if (path != path_) {
            // Another file's history: the changes made here mean nothing there.
            for (ChangeRecord& record : start) record.saved = now;
            records = start.isEmpty() ? QList<ChangeRecord>{JournalAsFound(journal, now)} : start;
        }
        path_ = path;
        size_ = load.size;
    }
    return Follow(AppendHistoryWithPending(path_, PendingHistoryPath(path_), records, size_, now),
                  records);
}

}  // namespace tovmira
