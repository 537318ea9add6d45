#include "model/books_history.h"

#include <QDir>
#include <QFileInfo>

#include "model/history_replay.h"
#include "storage/companion_files.h"

namespace tovmira {

QString PendingHistoryPath(const QString& historyPath) {
    if (historyPath.isEmpty()) return {};
    return QFileInfo(historyPath).dir().filePath(CompanionFileName(CompanionFile::PendingHistory));
}

namespace {

ChangeRecord RowsAsFound(const QList<QString>& rows, const QDateTime& when) {
    ChangeRecord record;
    record.saved = when;
    record.changed = when;
    record.kind = ChangeKind::Opened;
    record.newLines = rows;
    return record;
}

QString Joined(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty()) return first + second;
    return first + QStringLiteral("\r\n\r\n") + second;
}

}  // namespace

ChangeRecord JournalAsFound(const Journal& journal, const QDateTime& now) {
    return RowsAsFound(journal.Rows(), now);
}

QString BooksHistory::Follow(const PendingAppend& result, const QList<ChangeRecord>& records) {
    if (result.write.ok) {
        size_ = result.write.size;
        unwritten_.clear();
        // Whatever waited went in with them.
        sinceWaiting_ = false;
        return result.message;
    }
    // The file is as it was; the changes wait on disk, or, when even that
    // failed, here until the next save.
    size_ = HistoryFileSize(path_);
    unwritten_ = result.pendingLeft > 0 ? QList<ChangeRecord>() : records;
    if (result.pendingLeft > 0) sinceWaiting_ = true;
    return result.message;
}

void BooksHistory::FollowFromHere(const QDateTime& now) {
    followedSince_ = now;
    savedSince_.clear();
    sinceWaiting_ = false;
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
    followedSince_ = {};
    savedSince_.clear();
    sinceWaiting_ = false;
    if (path.isEmpty()) return {};
    const HistoryLoad load = ProbeHistory(path);
    QString problem;
    if (load.status == HistoryLoad::Status::Read) {
        path_ = path;
        size_ = load.size;
    } else if (load.status == HistoryLoad::Status::Damaged) {
        problem = Repair(path, LoadHistory(path), {JournalAsFound(journal, now)}, now);
    } else {
        problem = Start(path, {JournalAsFound(journal, now)}, now);
    }
    // What waits on disk from before was saved with the books as opened.
    FollowFromHere(now);
    return problem;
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

QString BooksHistory::Saved(const QString& path, const Journal& journal, const QDateTime& now,
                            const BaselineReader& booksAsOpened) {
    if (paused_) return {};
    QList<ChangeRecord> records = std::exchange(unwritten_, {});
    QList<ChangeRecord> fresh;
    for (Pending& pending : pending_) {
        pending.record.saved = now;
        fresh.append(pending.record);
    }
    records += fresh;
    pending_.clear();
    QList<ChangeRecord> start = std::exchange(start_, {});
    if (path.isEmpty()) {
        path_.clear();
        followedSince_ = {};
        return {};
    }
    const bool sameFile = path == path_;
    // The file the history was kept for, unchanged since: the changes go at its end.
    if (!sameFile || size_ < 0 || HistoryFileSize(path) != size_) {
        const HistoryLoad load = ProbeHistory(path);
        if (load.status != HistoryLoad::Status::Read) {
            if (sameFile && followedSince_.isValid()) {
                savedSince_ += fresh;
                return StartFromBooksAsOpened(path, load, journal, now, booksAsOpened);
            }
            // No history to add to: it begins here, with the journal as saved,
            // which holds every change made before.
            for (ChangeRecord& record : start) record.saved = now;
            if (start.isEmpty()) start = {JournalAsFound(journal, now)};
            FollowFromHere(now);
            if (load.status == HistoryLoad::Status::Damaged)
                return Repair(path, LoadHistory(path), start, now);
            return Start(path, start, now, true);
        }
        if (!sameFile) {
            // Another file's history: the changes made here mean nothing there.
            for (ChangeRecord& record : start) record.saved = now;
            records = start.isEmpty() ? QList<ChangeRecord>{JournalAsFound(journal, now)} : start;
            FollowFromHere(now);
            fresh.clear();
        }
        path_ = path;
        size_ = load.size;
    }
    savedSince_ += fresh;
    return Follow(AppendHistoryWithPending(path_, PendingHistoryPath(path_), records, size_, now),
                  records);
}

QString BooksHistory::StartFromBooksAsOpened(const QString& path, const HistoryLoad& load,
                                             const Journal& journal, const QDateTime& now,
                                             const BaselineReader& booksAsOpened) {
    // The books as opened, then every change saved since: what the lost file held
    // of them is written again, once replaying those records onto the books as
    // opened gives the journal as saved.
    QString why;
    QList<ChangeRecord> records;
    if (sinceWaiting_) {
        // A new history takes what waits first, before the books as opened that
        // those changes followed.
        why = QStringLiteral(
            "開いてから保存した変更の一部が、書き込み待ちの修正履歴のファイルに"
            "残っています");
    } else {
        const BaselineRows opened = booksAsOpened ? booksAsOpened() : BaselineRows{};
        if (!opened.rows) {
            why = opened.problem.isEmpty()
                      ? QStringLiteral("開いたときの帳簿のバックアップがありません")
                      : opened.problem;
        } else {
            records = QList<ChangeRecord>{RowsAsFound(*opened.rows, followedSince_)} + savedSince_;
            if (JournalOfHistory(records) != journal.Rows()) {
                why = QStringLiteral(
                          "開いたときの帳簿のバックアップ %1 が、開いてから保存した変更と"
                          "合いません")
                          .arg(QDir::toNativeSeparators(opened.source));
                records.clear();
            }
        }
    }
    QString note;
    if (!why.isEmpty()) {
        records = {JournalAsFound(journal, now)};
        FollowFromHere(now);
        note = QStringLiteral(
                   "修正履歴を開いたときの帳簿から作り直せなかったため、新しい修正履歴は今の"
                   "帳簿から始めました（開いてから保存までの変更の一つ一つは記録に残って"
                   "いません）\r\n%1")
                   .arg(why);
    }
    if (load.status == HistoryLoad::Status::Damaged)
        return Joined(Repair(path, LoadHistory(path), records, now), note);
    const QString started = Start(path, records, now, true);
    if (note.isEmpty()) return started;
    // The books are saved whatever the history says, and told first.
    return Joined(started.isEmpty()
                      ? QStringLiteral("帳簿は保存しましたが、修正履歴のファイルが見つかりません"
                                       "でした\r\n%1")
                            .arg(QDir::toNativeSeparators(path))
                      : started,
                  note);
}

}  // namespace tovmira
