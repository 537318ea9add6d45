#include "history/history_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "history/history_format.h"
#include "platform/file_replacement.h"
#include "platform/regular_file.h"
#include "storage/companion_keeper.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tovmira {

namespace {

// Larger than any history a person keeps: refused rather than read into memory.
constexpr qint64 kLargestHistory = qint64(4) << 30;

bool SyncToDisk(QFile& file) {
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

// Opens a history for reading. False with `load` saying why when there is nothing
// to read: Missing when no file is there, Damaged (with the reason) when what is
// there cannot be opened as a regular file; until a reader finishes, a load
// counts as damaged.
bool OpenHistory(const QString& path, QFile& file, HistoryLoad& load) {
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink())) return false;
    load.status = HistoryLoad::Status::Damaged;
    if (const QString reason = OpenRegularFileForReading(file, path); !reason.isEmpty()) {
        load.error = reason;
        return false;
    }
    return true;
}

}  // namespace

qint64 HistoryFileSize(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

HistoryLoad LoadHistory(const QString& path) {
    HistoryLoad load;
    QFile file;
    if (!OpenHistory(path, file, load)) return load;
    if (file.size() > kLargestHistory) {
        load.error = QStringLiteral("大きすぎて読み込めません");
        return load;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        load.error = file.errorString();
        return load;
    }
    ReadableHistory readable = ReadHistoryText(bytes);
    load.records = std::move(readable.records);
    load.damaged = std::move(readable.damaged);
    load.size = bytes.size();
    if (!load.damaged.isEmpty()) {
        load.error = DescribeDamage(load.damaged);
        return load;
    }
    load.status = HistoryLoad::Status::Read;
    return load;
}

HistoryLoad ProbeHistory(const QString& path) {
    HistoryLoad load;
    QFile file;
    if (!OpenHistory(path, file, load)) return load;
    const QByteArray header = QByteArray(kHistoryHeader) + '\n';
    const qint64 size = file.size();
    if (file.read(header.size()) != header) {
        load.error = QStringLiteral("1 行目: 修正履歴のファイルではありません");
        return load;
    }
    char last = 0;
    if (!file.seek(size - 1) || !file.getChar(&last) || last != '\n') {
        load.error = QStringLiteral("最後の行が途中で終わっています");
        return load;
    }
    load.status = HistoryLoad::Status::Read;
    load.size = size;
    return load;
}

HistoryWrite StartHistory(const QString& path, const QList<ChangeRecord>& records) {
    return ReplaceHistoryFile(path, HistoryPreamble() + FormatHistoryRecords(records));
}

HistoryWrite ReplaceHistoryFile(const QString& path, const QByteArray& bytes) {
    HistoryWrite result;
    FileReplacement file(path);
    if (file.Open() && file.Write(bytes) && file.Commit()) {
        result.ok = true;
        result.size = bytes.size();
    } else {
        result.error = file.Error();
    }
    return result;
}

HistoryWrite AppendHistory(const QString& path, const QList<ChangeRecord>& records,
                           qint64 knownSize) {
    HistoryWrite result;
    result.size = knownSize;
    if (HistoryFileSize(path) != knownSize) {
        result.error = QStringLiteral("履歴ファイルが読み込んだときと変わっています");
        return result;
    }
    if (records.isEmpty()) {
        result.ok = true;
        return result;
    }
    const QByteArray bytes = FormatHistoryRecords(records);
    QFile file(path);
    errno = 0;
    // Unbuffered: a failed write leaves nothing behind in a buffer that closing
    // the file would try to write again after the cut.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        result.error = FileErrorText(file.errorString(), errno);
        return result;
    }
    errno = 0;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const int writeError = errno;
    const bool synced = written && SyncToDisk(file);
    if (!written || !synced) {
        result.error =
            FileErrorText(written ? QString() : file.errorString(), written ? errno : writeError);
        // What reached the file of this append is cut off again: the history ends
        // with a whole record, as it did before.
        file.resize(knownSize);
        file.close();
        return result;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    result.size = knownSize + bytes.size();
    return result;
}

namespace {

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The comment a repaired history starts with, after the preamble.
QByteArray RepairNote(const HistoryRepair& repair, const QDateTime& now) {
    const QString lines = repair.damaged.isEmpty()
                              ? QStringLiteral("ファイルとして読めませんでした")
                              : QStringLiteral("読めなかった行：") +
                                    DescribeDamage(repair.damaged, repair.damaged.size());
    return QStringLiteral("# %1 壊れていた修正履歴 %2 から、読めた変更 %3 件を移しました（%4）\n")
        .arg(now.toString(Qt::ISODate), QFileInfo(repair.damagedCopy).fileName())
        .arg(repair.keptRecords)
        .arg(lines)
        .toUtf8();
}

}  // namespace

HistoryRepair RepairHistory(const QString& path, const HistoryLoad& load,
                            const QList<ChangeRecord>& more, const QDateTime& now) {
    HistoryRepair repair;
    const HistoryLoad current = HistoryFileSize(path) == load.size ? load : LoadHistory(path);
    QList<ChangeRecord> records = current.records;
    for (ChangeRecord& record : records)
        if (!record.saved.isValid()) record.saved = record.changed.isValid() ? record.changed : now;
    repair.keptRecords = records.size();
    repair.damaged = current.damaged;
    const QString why = current.damaged.isEmpty() ? current.error : DescribeDamage(current.damaged);
    repair.damagedCopy = KeepHistoryAside(path, now);
    if (repair.damagedCopy.isEmpty()) {
        repair.error = QStringLiteral("別の名前に変えられません");
        repair.message =
            QStringLiteral(
                "修正履歴のファイルが壊れていて、別の名前で残すこともできませんでした\r\n%1\r\n"
                "%2\r\nこのファイルには手を加えず、今回は修正履歴を記録しません")
                .arg(Native(path), why);
        return repair;
    }
    FileReplacement file(path);
    const QByteArray bytes =
        HistoryPreamble() + RepairNote(repair, now) + FormatHistoryRecords(records + more);
    if (!file.Open() || !file.Write(bytes) || !file.Commit()) {
        repair.error = file.Error();
        // Nothing new took its place: the damaged file goes back where it was.
        if (QFile::rename(repair.damagedCopy, path)) repair.damagedCopy.clear();
        repair.message =
            QStringLiteral(
                "修正履歴のファイルが壊れていて、新しく作り直せませんでした\r\n%1\r\n%2\r\n%3")
                .arg(Native(path), why, repair.error) +
            (repair.damagedCopy.isEmpty()
                 ? QStringLiteral("\r\n壊れたファイルはそのまま残してあります")
                 : QStringLiteral("\r\n壊れたファイルは %1 として残してあります")
                       .arg(Native(repair.damagedCopy)));
        return repair;
    }
    repair.ok = true;
    repair.size = bytes.size();
    repair.message =
        QStringLiteral(
            "修正履歴のファイルが壊れていたため、別の名前で残して新しい修正履歴を始めました\r\n"
            "%1\r\n読めた変更 %2 件は新しい修正履歴に移しました\r\n"
            "壊れていたファイル：%3")
            .arg(why)
            .arg(repair.keptRecords)
            .arg(Native(repair.damagedCopy));
    return repair;
}

QString KeepHistoryAside(const QString& path, const QDateTime& now) {
    return SetFileAside(path, now);
}

}  // namespace tovmira
