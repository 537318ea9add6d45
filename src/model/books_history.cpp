#include "model/books_history.h"

#include <QDir>
#include <QFileInfo>

#include "history/history_file.h"

namespace tovmira {

namespace {

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

ChangeRecord JournalAsFound(const Journal& journal, const QDateTime& now) {
    ChangeRecord record;
    record.saved = now;
    record.changed = now;
    record.kind = ChangeKind::Opened;
    record.newLines = journal.Rows();
    return record;
}

QString BooksHistory::Start(const QString& path, const QList<ChangeRecord>& records,
                            const QDateTime& now, bool damaged, const QString& why) {
    path_ = path;
    size_ = -1;
    QString keptAside;
    if (damaged) {
        keptAside = KeepHistoryAside(path, now);
        if (keptAside.isEmpty()) {
            // Starting anew would destroy what the damaged file still holds.
            path_.clear();
            return QStringLiteral(
                       "修正履歴のファイルが壊れていて、別の名前で残すこともできませんでした\r\n%"
                       "1\r\n"
                       "%2\r\nこのファイルには手を加えず、今回は修正履歴を記録しません")
                .arg(Native(path), why);
        }
    }
    const HistoryWrite written = StartHistory(path, records);
    if (!written.ok) {
        path_.clear();
        return QStringLiteral("修正履歴のファイルを作れませんでした\r\n%1\r\n%2")
                   .arg(Native(path), written.error) +
               (damaged ? QStringLiteral("\r\n壊れていたファイルは %1 として残してあります")
                              .arg(Native(keptAside))
                        : QString());
    }
    size_ = written.size;
    if (!damaged) return {};
    return QStringLiteral(
               "修正履歴のファイルが壊れていたため、別の名前で残して新しく記録を始めました\r\n"
               "%1\r\n残したファイル：%2")
        .arg(why, Native(keptAside));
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
    return Start(path, {JournalAsFound(journal, now)}, now,
                 load.status == HistoryLoad::Status::Damaged, load.error);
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
    QList<ChangeRecord> records = unwritten_;
    for (Pending& pending : pending_) {
        pending.record.saved = now;
        records.append(pending.record);
    }
    pending_.clear();
    unwritten_.clear();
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
            return Start(path, start, now, load.status == HistoryLoad::Status::Damaged, load.error);
        }
        if (path != path_) {
            // Another file's history: the changes made here mean nothing there.
            for (ChangeRecord& record : start) record.saved = now;
            records = start.isEmpty() ? QList<ChangeRecord>{JournalAsFound(journal, now)} : start;
        }
        path_ = path;
        size_ = load.size;
    }
    const HistoryWrite written = AppendHistory(path_, records, size_);
    if (!written.ok) {
        unwritten_ = records;
        return QStringLiteral(
                   "帳簿は保存しましたが、修正履歴を書き込めませんでした\r\n%1\r\n%2\r\n"
                   "次に保存するときにもう一度書き込みます")
            .arg(Native(path_), written.error);
    }
    size_ = written.size;
    return {};
}

}  // namespace tovmira
