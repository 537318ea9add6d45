#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "books/journal.h"
#include "history/change_record.h"

namespace tovmira {

// The correction history of the open books: the changes made since the last save,
// waiting for the next one, and the history file they are appended to when it
// succeeds. What was never saved is never written. Damage to the file never stops
// an open or a save: the file is moved aside and a new one started, and the
// returned text tells the user.
class BooksHistory {
public:
    // The books at `path` were opened: checks their history (the quick look of
    // ProbeHistory; the window and the tool read it whole and report what they
    // find), or starts it with the journal as found when there is none or it is
    // damaged. Drops whatever was not
    // saved. An empty path keeps no history.
    QString Open(const QString& path, const Journal& journal, const QDateTime& now);

    // A change to be written at the next save; `step` ties it to an undo step (0
    // for none).
    void Add(const QList<ChangeRecord>& records, quint64 step);
    // Takes the unsaved records of a step out again and returns them.
    QList<ChangeRecord> TakeStep(quint64 step);
    // What a history started at another file by the next save begins with (the
    // carry-forward into a new year's file) in place of the journal as saved.
    void SetStartRecords(QList<ChangeRecord> records) { start_ = std::move(records); }

    // The books were saved at `path`: appends the changes since the last save,
    // stamped with its time. When `path` is another file than the one opened, or
    // its history is gone, its history starts with the journal as saved. A failed
    // write keeps the changes for the next save.
    QString Saved(const QString& path, const Journal& journal, const QDateTime& now);

    // The records waiting for a save, oldest first.
    QList<ChangeRecord> Unsaved() const;
    const QString& path() const { return path_; }
    // While paused, saves leave the history alone (the changes stay waiting).
    void setPaused(bool paused) { paused_ = paused; }

private:
    struct Pending {
        ChangeRecord record;
        quint64 step = 0;
    };
    // Starts the file anew (after keeping a damaged one aside), with the records.
    QString Start(const QString& path, const QList<ChangeRecord>& records, const QDateTime& now,
                  bool damaged, const QString& why);

    QString path_;
    qint64 size_ = -1;  // the size the file had when last read or written; -1 when unknown
    QList<Pending> pending_;
    // Saved with the books, but not yet in the file because its write failed.
    QList<ChangeRecord> unwritten_;
    QList<ChangeRecord> start_;
    bool paused_ = false;
};

// The record that begins a history: every row of the journal as found.
ChangeRecord JournalAsFound(const Journal& journal, const QDateTime& now);

}  // namespace tovmira
