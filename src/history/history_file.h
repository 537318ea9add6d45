#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "history/change_record.h"

namespace tovmira {

// Reading, starting and appending to one history file on disk. No policy here:
// what to do with a damaged file is the caller's (BooksHistory).
struct HistoryLoad {
    enum class Status { Missing, Read, Damaged };
    Status status = Status::Missing;
    QList<ChangeRecord> records;
    qint64 size = 0;  // the file's size when read
    QString error;    // why it is damaged, in words
};
HistoryLoad LoadHistory(const QString& path);

// The quick look taken when books are opened and before appending: the header
// line and a last line that ends, without reading the changes in between (a
// history of years can be large). The records stay empty.
HistoryLoad ProbeHistory(const QString& path);

struct HistoryWrite {
    bool ok = false;
    qint64 size = 0;  // the file's size afterwards
    QString error;
};

// Writes a new history file holding the records, in place of whatever was there
// (through a replacement, so an interrupted start leaves no half file).
HistoryWrite StartHistory(const QString& path, const QList<ChangeRecord>& records);

// Appends the records to an existing history that is `knownSize` bytes long;
// nothing before that is rewritten. Every write, the flush and the sync to the
// disk are checked; on a failure the file is cut back to `knownSize`, so that no
// half record stays behind, and the error says why.
HistoryWrite AppendHistory(const QString& path, const QList<ChangeRecord>& records,
                           qint64 knownSize);

// The current size of the file, or -1 when it is not a regular file.
qint64 HistoryFileSize(const QString& path);

// Moves a damaged history aside in its own folder, as "history.txt.damaged-"
// followed by the time (yyyyMMdd-HHmmss) and "-2", "-3", ... when that name is
// taken. Returns the new path, or an empty text when it could not be moved.
QString KeepHistoryAside(const QString& path, const QDateTime& now);

}  // namespace tovmira
