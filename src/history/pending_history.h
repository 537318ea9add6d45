#pragma once

#include <QList>
#include <QString>

#include "history/change_record.h"
#include "history/history_file.h"

namespace tovmira {

// The changes that were saved with the books but could not be added to their
// history (a history not writable, a full disk): kept on disk beside the history,
// so that they outlive the program and reach the history at the next save that
// can write it, also after a restart. The file reads like the history: a header
// line of its own, then the same blocks. While an append that carries them is
// under way, a "位置" line says at which size of the history they are being
// added, so that a crash between the append and the removal of this file does
// not add them twice.
inline constexpr char kPendingHistoryHeader[] =
    "# 修正履歴の書き込み待ち tovmira-history-pending 1";

struct PendingHistory {
    enum class Status { Missing, Read, Damaged };
    Status status = Status::Missing;
    QList<ChangeRecord> records;
    qint64 appendingAt = -1;  // the "位置" line, -1 when there is none
    QString error;            // why it is damaged, in words
};

// Reads the file of waiting changes. A damaged one gives no records.
PendingHistory ReadPendingHistory(const QString& path);

// Writes the waiting changes (replacing the file) through the checked writer;
// `appendingAt` -1 writes no "位置" line. An empty list removes the file.
HistoryWrite WritePendingHistory(const QString& path, const QList<ChangeRecord>& records,
                                 qint64 appendingAt = -1);

// How many changes wait in the file; 0 when there is none or it is damaged.
qsizetype PendingHistoryCount(const QString& path);

// What an append that takes the waiting changes along did.
struct PendingAppend {
    HistoryWrite write;          // the append itself: ok, the history's new size, why not
    qsizetype pendingTaken = 0;  // waiting changes that reached the history now
    // Changes that wait on disk afterwards (the failed ones, with those waiting
    // before); 0 after a success.
    qsizetype pendingLeft = 0;
    // Why the waiting changes could not be kept or read, when that happened; the
    // changes then exist only in the caller's list.
    QString pendingError;
    // What to tell the user after a failure, or when the waiting file was damaged
    // and set aside; empty when there is nothing to tell.
    QString message;
};

// Appends `records` to the history at `historyPath` (AppendHistory, `knownSize`
// bytes long), preceded by every change waiting in `pendingPath`; on success the
// waiting file is removed. On a failure the history is as it was and the waiting
// changes together with `records` are written to `pendingPath`, so that none is
// lost with the program. A damaged waiting file is set aside under a name of its
// own (KeepHistoryAside) and the message says where.
PendingAppend AppendHistoryWithPending(const QString& historyPath, const QString& pendingPath,
                                       const QList<ChangeRecord>& records, qint64 knownSize,
                                       const QDateTime& now);

// Starts the history anew (StartHistory) with the waiting changes first, then
// `records`; the waiting file is removed on success, and on a failure holds both.
// `booksSaved`: the start follows a save of the books, which a failure's message
// then says first.
PendingAppend StartHistoryWithPending(const QString& historyPath, const QString& pendingPath,
                                      const QList<ChangeRecord>& records, const QDateTime& now,
                                      bool booksSaved = false);

}  // namespace tovmira
