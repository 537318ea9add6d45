#include "history/history_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "history/history_format.h"
#include "platform/file_replacement.h"
#include "platform/regular_file.h"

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
    ParsedHistory parsed = ParseHistory(bytes);
    if (!parsed.ok) {
        load.error = parsed.error;
        return load;
    }
    load.status = HistoryLoad::Status::Read;
    load.records = std::move(parsed.records);
    load.size = bytes.size();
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
    HistoryWrite result;
    FileReplacement file(path);
    const QByteArray bytes = HistoryPreamble() + FormatHistoryRecords(records);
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

QString KeepHistoryAside(const QString& path, const QDateTime& now) {
    const QString base =
        path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
        if (n > 1000) return {};
        target = base + u'-' + QString::number(n);
    }
    return QFile::rename(path, target) ? target : QString();
}

}  // namespace tovmira
