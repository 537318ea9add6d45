#include "history/pending_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "history/history_format.h"
#include "platform/regular_file.h"
#include "storage/companion_keeper.h"

namespace tovmira {

namespace {

// Larger than any list of changes that waits for one save.
constexpr qint64 kLargestPending = qint64(1) << 30;

const QByteArray kPositionKey = QStringLiteral("位置 ").toUtf8();

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool RemoveIfThere(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return true;
    return QFile::remove(path);
}

// Whether the history already holds `bytes` at `offset`: the changes of an append
// that ended before the waiting file could be removed.
bool HistoryHolds(const QString& historyPath, qint64 offset, const QByteArray& bytes) {
    QFile file;
    if (!OpenRegularFileForReading(file, historyPath).isEmpty()) return false;
    if (file.size() < offset + bytes.size() || !file.seek(offset)) return false;
    return file.read(bytes.size()) == bytes;
}

}  // namespace

PendingHistory ReadPendingHistory(const QString& path) {
    PendingHistory pending;
    // The waiting changes are a kept file: bounded, a regular file, never a link.
    static const KeptKind kind{QStringLiteral("修正履歴の書き込み待ち"), kLargestPending, {}};
    KeptBytes read = ReadKeptBytes(path, kind);
    if (read.read.state == KeptState::Missing) return pending;
    pending.status = PendingHistory::Status::Damaged;
    if (read.read.state != KeptState::Whole) {
        pending.error = read.read.error;
        return pending;
    }
    QByteArray bytes = std::move(read.bytes);
    const QByteArray header = QByteArray(kPendingHistoryHeader) + '\n';
    if (!bytes.startsWith(header)) {
        pending.error = QStringLiteral("1 行目: 書き込み待ちの修正履歴のファイルではありません");
        return pending;
    }
    // Read as a history: its own header in place of this one, the position line
    // as a comment, so that the line numbers stay those of the file.
    bytes.replace(0, header.size(), QByteArray(kHistoryHeader) + '\n');
    const qsizetype second = qsizetype(sizeof(kHistoryHeader));  // after the header's '\n'
    if (bytes.mid(second).startsWith(kPositionKey)) {
        const qsizetype end = bytes.indexOf('\n', second);
        bool ok = false;
        const qint64 at =
            end < 0 ? -1
                    : bytes.mid(second + kPositionKey.size(), end - second - kPositionKey.size())
                          .toLongLong(&ok);
        if (!ok || at < 0) {
            pending.error = QStringLiteral("2 行目: 位置が読めません");
            return pending;
        }
        pending.appendingAt = at;
        bytes.replace(second, end - second, "#");
    }
    ParsedHistory parsed = ParseHistory(bytes);
    if (!parsed.ok) {
        pending.error = parsed.error;
        return pending;
    }
    pending.status = PendingHistory::Status::Read;
    pending.records = std::move(parsed.records);
    return pending;
}

HistoryWrite WritePendingHistory(const QString& path, const QList<ChangeRecord>& records,
                                 qint64 appendingAt) {
    HistoryWrite result;
    if (records.isEmpty()) {
        result.ok = RemoveIfThere(path);
        if (!result.ok) result.error = QStringLiteral("%1 を削除できません").arg(Native(path));
        return result;
    }
    QByteArray bytes = QByteArray(kPendingHistoryHeader) + '\n';
    if (appendingAt >= 0) bytes += kPositionKey + QByteArray::number(appendingAt) + '\n';
    bytes += FormatHistoryRecords(records);
    return ReplaceHistoryFile(path, bytes);
}

qsizetype PendingHistoryCount(const QString& path) {
    return ReadPendingHistory(path).records.size();
}

namespace {

// Reads the waiting changes for an append or a start. A damaged file is set aside
// (its changes cannot be told apart from its damage) and said in the message.
QList<ChangeRecord> TakeWaiting(const QString& pendingPath, const QDateTime& now,
                                PendingAppend& result, qint64* appendingAt) {
    PendingHistory pending = ReadPendingHistory(pendingPath);
    if (appendingAt) *appendingAt = pending.appendingAt;
    if (pending.status == PendingHistory::Status::Damaged) {
        const QString aside = KeepHistoryAside(pendingPath, now);
        result.pendingError = pending.error;
        result.message =
            aside.isEmpty()
                ? QStringLiteral(
                      "書き込み待ちの修正履歴のファイルが壊れていて読めません\r\n%1\r\n%2")
                      .arg(Native(pendingPath), pending.error)
                : QStringLiteral(
                      "書き込み待ちの修正履歴のファイルが壊れていたため、別の名前で残しました\r\n"
                      "%1\r\n残したファイル：%2")
                      .arg(pending.error, Native(aside));
    }
    return std::move(pending.records);
}

// After a failed write: everything that did not reach the history waits on disk.
// `what` names what failed, on the message's first line.
void KeepWaiting(const QString& what, const QString& historyPath, const QString& pendingPath,
                 const QList<ChangeRecord>& waiting, PendingAppend& result) {
    const HistoryWrite kept = WritePendingHistory(pendingPath, waiting);
    QString text =
        QStringLiteral("%1\r\n%2\r\n%3").arg(what, Native(historyPath), result.write.error);
    if (kept.ok) {
        result.pendingLeft = waiting.size();
        text += QStringLiteral(
                    "\r\n書き込めなかった変更 %1 件は %2 に控え、次に保存するときに書き込みます")
                    .arg(waiting.size())
                    .arg(Native(pendingPath));
    } else {
        result.pendingError = kept.error;
        text += QStringLiteral(
                    "\r\n書き込めなかった変更 %1 件を控えることもできませんでした（%2）"
                    "\r\nプログラムを終えるまでに保存できないと、この変更の記録は失われます")
                    .arg(waiting.size())
                    .arg(kept.error);
    }
    result.message = result.message.isEmpty() ? text : result.message + "\r\n\r\n" + text;
}

// The waiting file could be neither removed nor marked after its changes went
// in: left as it is, they would go in again at the next save, so the user learns
// which file to remove.
void TellWaitingFileLeft(const QString& pendingPath, const QString& why, qsizetype count,
                         PendingAppend& result) {
    const QString text =
        QStringLiteral(
            "書き込み待ちの修正履歴のファイルを消すことも、書き込んだ位置を記録することも"
            "できませんでした\r\n%1\r\n%2\r\n"
            "このファイルの変更 %3 件は修正履歴に書き込み済みです。このファイルが残って"
            "いると、次に保存するときに同じ変更がもう一度書き込まれます")
            .arg(Native(pendingPath), why)
            .arg(count);
    result.message = result.message.isEmpty() ? text : result.message + "\r\n\r\n" + text;
}

}  // namespace

PendingAppend AppendHistoryWithPending(const QString& historyPath, const QString& pendingPath,
                                       const QList<ChangeRecord>& records, qint64 knownSize,
                                       const QDateTime& now) {
    PendingAppend result;
    qint64 appendingAt = -1;
    QList<ChangeRecord> waiting = TakeWaiting(pendingPath, now, result, &appendingAt);
    if (!waiting.isEmpty() && appendingAt >= 0 &&
        HistoryHolds(historyPath, appendingAt, FormatHistoryRecords(waiting))) {
        // An earlier append carried them and ended before the file was removed.
        waiting.clear();
        RemoveIfThere(pendingPath);
    }
    const qsizetype waitingCount = waiting.size();
    // Where they are about to go, so that a crash after the append is noticed. The
    // append goes ahead without that mark, so that the changes reach the history in
    // their order; the mark is then missed only when the file cannot be removed.
    const Result marked = waitingCount > 0
                              ? Result(WritePendingHistory(pendingPath, waiting, knownSize))
                              : Result::Success();
    const QList<ChangeRecord> all = waiting + records;
    result.write = AppendHistory(historyPath, all, knownSize);
    if (!result.write.ok) {
        KeepWaiting(QStringLiteral("帳簿は保存しましたが、修正履歴を書き込めませんでした"),
                    historyPath, pendingPath, all, result);
        return result;
    }
    result.pendingTaken = waitingCount;
    // Left behind, the file still says where its changes went: never added twice.
    if (waitingCount > 0 && !RemoveIfThere(pendingPath) && !marked.ok)
        TellWaitingFileLeft(pendingPath, marked.error, waitingCount, result);
    return result;
}

PendingAppend StartHistoryWithPending(const QString& historyPath, const QString& pendingPath,
                                      const QList<ChangeRecord>& records, const QDateTime& now,
                                      bool booksSaved) {
    PendingAppend result;
    const QList<ChangeRecord> waiting = TakeWaiting(pendingPath, now, result, nullptr);
    // The waiting changes go first, right after the new file's first line: marked
    // there, a file left behind is never added twice (as with an append).
    const Result marked =
        waiting.isEmpty()
            ? Result::Success()
            : Result(WritePendingHistory(pendingPath, waiting, HistoryPreamble().size()));
    const QList<ChangeRecord> all = waiting + records;
    result.write = StartHistory(historyPath, all);
    if (!result.write.ok) {
        KeepWaiting(booksSaved ? QStringLiteral(
                                     "帳簿は保存しましたが、修正履歴のファイルを作れませんでした")
                               : QStringLiteral("修正履歴のファイルを作れませんでした"),
                    historyPath, pendingPath, all, result);
        return result;
    }
    result.pendingTaken = waiting.size();
    if (!waiting.isEmpty() && !RemoveIfThere(pendingPath) && !marked.ok)
        TellWaitingFileLeft(pendingPath, marked.error, waiting.size(), result);
    return result;
}

}  // namespace tovmira
