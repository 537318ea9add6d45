#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "history/change_record.h"
#include "history/history_format.h"
#include "platform/result.h"

namespace tovmira {

// Reading, starting and appending to one history file on disk. No policy here:
// what to do with a damaged file is the caller's (BooksHistory).
struct HistoryLoad {
    enum class Status { Missing, Read, Damaged };
    Status status = Status::Missing;
    // Every change that could be read, also from a damaged file.
    QList<ChangeRecord> records;
    // The parts of a damaged file that could not be read; empty when the file
    // could not be read at all (see error) or is sound.
    QList<DamagedPart> damaged;
    qint64 size = 0;  // the file's size when read
    QString error;    // why it is damaged, in words
};

// Reads a whole history. A damaged one gives the changes that could be read with
// the parts that could not; the file is left as it is. Opens and reads only, with
// no state of its own, so it may run on a thread of its own for a large file.
HistoryLoad LoadHistory(const QString& path);

// The quick look taken when books are opened and before appending: the header
// line and a last line that ends, without reading the changes in between (a
// history of years can be large). The records stay empty.
HistoryLoad ProbeHistory(const QString& path);

struct [[nodiscard]] HistoryWrite : Result {
    qint64 size = 0;  // the file's size afterwards
};

// Writes a new history file holding the records, in place of whatever was there
// (through a replacement, so an interrupted start leaves no half file).
HistoryWrite StartHistory(const QString& path, const QList<ChangeRecord>& records);

// Replaces the file with `bytes` in one step (a new file renamed over it): an
// interrupted write leaves the file as it was.
HistoryWrite ReplaceHistoryFile(const QString& path, const QByteArray& bytes);

// Appends the records to an existing history that is `knownSize` bytes long;
// nothing before that is rewritten. Every write, the flush and the sync to the
// disk are checked; on a failure the file is cut back to `knownSize`, so that no
// half record stays behind, and the error says why.
HistoryWrite AppendHistory(const QString& path, const QList<ChangeRecord>& records,
                           qint64 knownSize);

// What setting a damaged history aside kept and where it went; ok when a sound
// history is at the path afterwards, else the error says why it failed.
struct [[nodiscard]] HistoryRepair : Result {
    QString damagedCopy;  // where the damaged file went; empty when it stayed
    qsizetype keptRecords = 0;
    QList<DamagedPart> damaged;
    qint64 size = 0;  // the new history's size
    // What to tell the user, in either case.
    QString message;
};

// Sets a damaged history aside (KeepHistoryAside) and starts a new one at `path`
// with the changes `load` could read (a change whose save time could not be read
// is given its own time), then `more` (the journal as found, say). A comment line
// at the start of the new file names the damaged file and its unreadable lines.
// `load` is what LoadHistory gave for the file; when the file has changed since, it
// is read again. On any failure the damaged file is back at `path` as it was.
HistoryRepair RepairHistory(const QString& path, const HistoryLoad& load,
                            const QList<ChangeRecord>& more, const QDateTime& now);

// The current size of the file, or -1 when it is not a regular file.
qint64 HistoryFileSize(const QString& path);

// Moves a damaged history aside in its own folder, as "history.txt.damaged-"
// followed by the time (yyyyMMdd-HHmmss) and "-2", "-3", ... when that name is
// taken. Returns the new path, or an empty text when it could not be moved.
QString KeepHistoryAside(const QString& path, const QDateTime& now);

}  // namespace tovmira
