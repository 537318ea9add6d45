#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "books/journal.h"
#include "history/change_record.h"
#include "history/history_file.h"
#include "history/pending_history.h"

namespace tovmira {

// The journal of the books as the history began following them, read back from
// where it is kept on disk (the backup copy taken at the open); none, with the
// reason in words, when it cannot be read.
struct BaselineRows {
    std::optional<QList<QString>> rows;
    QString source;   // where it was read from
    QString problem;  // why it could not be read
};
using BaselineReader = std::function<BaselineRows()>;

// The correction history of the open books: the changes made since the last save,
// waiting for the next one, and the history file they are appended to when it
// succeeds. What was never saved is never written. Damage to the file never stops
// an open or a save: the file is moved aside, a new one starts with every change
// that could be read from it, and the returned text tells the user. Changes saved
// with the books that the file could not take wait on disk beside it (the pending
// history) and go in at the next save that can write it, also after a restart.
class BooksHistory {
public:
    // The books at `path` were opened: takes the quick look of ProbeHistory, or
    // starts the history with the journal as found when there is none, or repairs
    // a damaged one. Drops whatever was not saved. An empty path keeps no history.
    // The whole file is checked by CheckWhole, with what LoadHistory read.
    QString Open(const QString& path, const Journal& journal, const QDateTime& now);
    // The whole history as LoadHistory read it after Open: a damaged one is
    // repaired (its readable changes carried into a new file, then `journal`, the
    // journal as opened). Nothing happens when the history is now another file.
    QString CheckWhole(const QString& path, const HistoryLoad& load, const Journal& journal,
                       const QDateTime& now);

    // A change to be written at the next save; `step` ties it to an undo step (0
    // for none).
    void Add(const QList<ChangeRecord>& records, quint64 step);
    // Takes the unsaved records of a step out again and returns them.
    QList<ChangeRecord> TakeStep(quint64 step);
    // What a history started at another file by the next save begins with (the
    // carry-forward into a new year's file) in place of the journal as saved.
    void SetStartRecords(QList<ChangeRecord> records) { start_ = std::move(records); }

    // The books were saved at `path`: appends the changes since the last save,
    // stamped with its time. When `path` is another file than the one opened, its
    // history starts with the journal as saved. When the history of the file
    // opened is gone or damaged, the new one starts with the books as they were
    // opened (as `booksAsOpened` reads them) followed by every change saved since,
    // or, when those do not give the journal as saved, with the journal as saved
    // and a note why. A failed write keeps the changes for the next save.
    QString Saved(const QString& path, const Journal& journal, const QDateTime& now,
                  const BaselineReader& booksAsOpened = {});
    // The books as they stand now are those a history started anew begins with
    // (the backup copy holds them): the changes saved so far are not repeated
    // after them.
    void FollowFromHere(const QDateTime& now);

    // Saved changes that neither the history nor the file of waiting changes could
    // take: they are lost with the program unless a later save writes them.
    qsizetype unwrittenCount() const { return unwritten_.size(); }
    // The records waiting for a save, oldest first.
    QList<ChangeRecord> Unsaved() const;
    const QString& path() const { return path_; }
    // While paused, saves leave the history alone (the changes stay waiting).
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

private:
    struct Pending {
        ChangeRecord record;
        quint64 step = 0;
    };
    // Starts the file anew with the records (after those waiting on disk);
    // `booksSaved` when a save of the books comes first.
    QString Start(const QString& path, const QList<ChangeRecord>& records, const QDateTime& now,
                  bool booksSaved = false);
    // Sets a damaged file aside and starts a new one with what it held that can
    // be read, then `more`.
    QString Repair(const QString& path, const HistoryLoad& load, const QList<ChangeRecord>& more,
                   const QDateTime& now);
    // After an append or a start: the new size, and the changes kept in memory
    // when they could be kept nowhere on disk.
    QString Follow(const PendingAppend& result, const QList<ChangeRecord>& records);
    // The history of the file opened could not be read at a save: a new one
    // starts with the books as opened and the changes saved since (see Saved).
    QString StartFromBooksAsOpened(const QString& path, const HistoryLoad& load,
                                   const Journal& journal, const QDateTime& now,
                                   const BaselineReader& booksAsOpened);

    QString path_;
    qint64 size_ = -1;  // the size the file had when last read or written; -1 when unknown
    QList<Pending> pending_;
    // Saved with the books, but neither in the file nor in the pending history
    // on disk, because both writes failed: taken along by the next save.
    QList<ChangeRecord> unwritten_;
    QList<ChangeRecord> start_;
    bool paused_ = false;
    // When the history began following the books (their open, or the start of
    // the history of another file by a save); invalid when it follows none.
    QDateTime followedSince_;
    // Every change saved since then, in order, wherever it was written.
    QList<ChangeRecord> savedSince_;
    // Some of them wait in the file of waiting changes, which a new history
    // takes first, before the books as opened.
    bool sinceWaiting_ = false;
};

// Where the changes that wait for the history at `historyPath` are kept.
QString PendingHistoryPath(const QString& historyPath);

// The record that begins a history: every row of the journal as found.
ChangeRecord JournalAsFound(const Journal& journal, const QDateTime& now);

}  // namespace tovmira
