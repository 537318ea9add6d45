#include "storage/recovery_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>

#include "platform/cp932.h"
#include "platform/regular_file.h"
#include "storage/accounting_file_writer.h"
#include "storage/companion_files.h"

namespace tovmira {

namespace {

// More copies set aside in one second than this is not a case worth a name.
constexpr int kMaxCopiesPerSecond = 99;
// The origin lines after the books: the marker, then key=value lines.
const QByteArray kOriginMarker = "\r\n[tovmiraRecovery]\r\n";
// More than the origin lines ever take.
constexpr qint64 kOriginTailBytes = 4096;

QStringList OriginLines(const RecoveryOrigin& origin) {
    return {QStringLiteral("[tovmiraRecovery]"), QStringLiteral("books=") + origin.booksId,
            QStringLiteral("file=") + origin.fileName,
            QStringLiteral("size=") + QString::number(origin.fileSize),
            QStringLiteral("modified=") +
                (origin.fileModified.isValid()
                     ? QString::number(origin.fileModified.toMSecsSinceEpoch())
                     : QString())};
}

// The copy's origin and where its books end; nothing when it has no origin.
struct CopyTail {
    RecoveryOrigin origin;
    qint64 booksBytes = 0;
};

// The origin in the last bytes of a copy that start at `start` of the file.
std::optional<CopyTail> ParseTail(const QByteArray& tail, qint64 start) {
    const qsizetype marker = tail.lastIndexOf(kOriginMarker);
    if (marker < 0) return std::nullopt;
    // The books end with their line end, which the marker's first CR LF is.
    CopyTail found;
    found.booksBytes = start + marker + 2;
    const QStringList lines =
        DecodeCp932(tail.mid(marker + kOriginMarker.size())).split(QStringLiteral("\r\n"));
    bool books = false, name = false, sized = false, modified = false;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        const QStringView key = QStringView(line).left(equals);
        const QString value = line.mid(equals + 1);
        if (key == u"books") {
            found.origin.booksId = value;
            books = !value.isEmpty();
        } else if (key == u"file") {
            found.origin.fileName = value;
            name = true;
        } else if (key == u"size") {
            found.origin.fileSize = value.toLongLong(&sized);
        } else if (key == u"modified") {
            bool ok = false;
            const qint64 ms = value.toLongLong(&ok);
            if (ok) found.origin.fileModified = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
            modified = ok || value.isEmpty();
        }
    }
    if (!books || !name || !sized || !modified) return std::nullopt;
    return found;
}

std::optional<CopyTail> ReadTail(const QString& path) {
    QFile file;
    if (!OpenRegularFileNoLink(file, path).isEmpty()) return std::nullopt;
    const qint64 size = file.size();
    const qint64 start = std::max<qint64>(0, size - kOriginTailBytes);
    if (!file.seek(start)) return std::nullopt;
    return ParseTail(file.read(size - start), start);
}

// Whether the file at `data` holds exactly the first `length` bytes of `copy`.
bool SameBooks(const QString& copy, qint64 length, const QString& data) {
    QFile a, b;
    if (!OpenRegularFileForReading(a, copy).isEmpty() ||
        !OpenRegularFileForReading(b, data).isEmpty())
        return false;
    if (b.size() != length || a.size() < length) return false;
    constexpr qint64 kChunk = 1 << 20;
    for (qint64 done = 0; done < length;) {
        const qint64 step = std::min(kChunk, length - done);
        const QByteArray x = a.read(step);
        if (x.size() != step || x != b.read(step)) return false;
        done += step;
    }
    return true;
}

QDateTime ModifiedUtc(const QFileInfo& info) {
    return info.lastModified().toUTC();
}

}  // namespace

QString RecoveryCopyPath(const Locations& locations, const QString& name) {
    return CompanionFilePath(locations, name, CompanionFile::RecoveryCopy);
}

QString NewBooksId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

RecoveryOrigin OriginOfDataFile(const Locations& locations, const QString& name,
                                const QString& booksId) {
    RecoveryOrigin origin;
    origin.booksId = booksId;
    origin.fileName = name;
    const QFileInfo data(AccountingFilePath(locations, name));
    if (data.isFile()) {
        origin.fileSize = data.size();
        origin.fileModified = ModifiedUtc(data);
    }
    return origin;
}

namespace {

WriteResult WriteCopy(const Locations& locations, const QString& name, const Books& books,
                      const RecoveryOrigin* origin) {
    const QString path = RecoveryCopyPath(locations, name);
    if (path.isEmpty()) return {Result::Failure(QStringLiteral("ファイル名として使えません")), 0};
    const Result folder = EnsureCompanionFolder(locations, name);
    if (!folder.ok) return {folder, 0};
    return origin ? WriteAccountingFile(path, books, OriginLines(*origin))
                  : WriteAccountingFile(path, books);
}

}  // namespace

WriteResult WriteRecoveryCopy(const Locations& locations, const QString& name, const Books& books) {
    return WriteCopy(locations, name, books, nullptr);
}

WriteResult WriteRecoveryCopy(const Locations& locations, const QString& name, const Books& books,
                              const RecoveryOrigin& origin) {
    return WriteCopy(locations, name, books, &origin);
}

std::optional<RecoveryOrigin> ParseRecoveryOrigin(const QByteArray& tail) {
    const std::optional<CopyTail> parsed = ParseTail(tail, 0);
    if (!parsed) return std::nullopt;
    return parsed->origin;
}

std::optional<RecoveryOrigin> ReadRecoveryOrigin(const QString& copyPath) {
    const std::optional<CopyTail> tail = ReadTail(copyPath);
    if (!tail) return std::nullopt;
    return tail->origin;
}

RecoveryCopyState JudgeRecoveryCopy(const RecoveryCopyFacts& facts) {
    if (!facts.dataFileExists) return RecoveryCopyState::DataFileMissing;
    if (facts.sameBooks) return RecoveryCopyState::NothingNew;
    if (!facts.origin)
        return facts.copyWritten > facts.dataFileModified ? RecoveryCopyState::UnsavedChanges
                                                          : RecoveryCopyState::DataFileChanged;
    const RecoveryOrigin& origin = *facts.origin;
    const bool unchanged = origin.fileSize == facts.dataFileSize && origin.fileModified.isValid() &&
                           origin.fileModified == facts.dataFileModified.toUTC();
    return unchanged ? RecoveryCopyState::UnsavedChanges : RecoveryCopyState::DataFileChanged;
}

std::optional<FoundRecoveryCopy> FindRecoveryCopy(const Locations& locations, const QString& name) {
    const QString path = RecoveryCopyPath(locations, name);
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo copy(path);
    if (!copy.isFile()) return std::nullopt;
    const std::optional<CopyTail> tail = ReadTail(path);
    RecoveryCopyFacts facts;
    facts.copyWritten = copy.lastModified();
    if (tail) facts.origin = tail->origin;
    const QString dataPath = AccountingFilePath(locations, name);
    const QFileInfo data(dataPath);
    facts.dataFileExists = data.isFile();
    if (facts.dataFileExists) {
        facts.dataFileSize = data.size();
        facts.dataFileModified = data.lastModified();
        facts.sameBooks = SameBooks(path, tail ? tail->booksBytes : copy.size(), dataPath);
    }
    FoundRecoveryCopy found;
    found.path = path;
    found.written = copy.lastModified();
    found.state = JudgeRecoveryCopy(facts);
    found.newerThanDataFile = found.state != RecoveryCopyState::NothingNew;
    found.origin = facts.origin;
    return found;
}

QStringList NamesWithRecoveryCopies(const Locations& locations) {
    QStringList names;
    if (locations.dataFolder.isEmpty()) return names;
    const QDir companions(QDir(locations.dataFolder).filePath(kCompanionFolderName));
    for (const QString& name : companions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo(RecoveryCopyPath(locations, name)).isFile()) names.append(name);
    return names;
}

bool RecoveryCopyBelongsTo(const Locations& locations, const QString& name,
                           const QString& booksId) {
    const QString path = RecoveryCopyPath(locations, name);
    if (path.isEmpty() || booksId.isEmpty()) return false;
    const std::optional<RecoveryOrigin> origin = ReadRecoveryOrigin(path);
    return origin && origin->booksId == booksId;
}

ReadResult ReadRecoveryCopy(const QString& path, Books& books, const ReadOptions& options) {
    return ReadAccountingFile(path, books, options);
}

std::optional<QString> SetRecoveryCopyAside(const Locations& locations, const QString& name,
                                            const QDateTime& now, QString* error) {
    const QString path = RecoveryCopyPath(locations, name);
    const auto fail = [error](const QString& why) -> std::optional<QString> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (path.isEmpty() || BackupFilePath(locations, name).isEmpty())
        return fail(QStringLiteral("ファイル名として使えません"));
    if (!QDir().mkpath(locations.backupFolder))
        return fail(QStringLiteral("%1 を作れません")
                        .arg(QDir::toNativeSeparators(locations.backupFolder)));
    const QString base =
        QDir(locations.backupFolder)
            .filePath(name + QStringLiteral(".recovery-") + now.toString(u"yyyyMMdd-HHmmss"));
    for (int counter = 1; counter <= kMaxCopiesPerSecond; ++counter) {
        const QString target = counter == 1 ? base : base + u'-' + QString::number(counter);
        if (QFileInfo::exists(target)) continue;
        QFile copy(path);
        if (!copy.rename(target)) return fail(copy.errorString());
        return target;
    }
    return fail(QStringLiteral("同じ時刻の控えが多すぎます"));
}

bool RemoveRecoveryCopy(const Locations& locations, const QString& name) {
    const QString path = RecoveryCopyPath(locations, name);
    if (path.isEmpty() || !QFileInfo::exists(path)) return true;
    return QFile::remove(path);
}

bool RemoveRecoveryCopyOf(const Locations& locations, const QString& name, const QString& booksId) {
    const QString path = RecoveryCopyPath(locations, name);
    if (path.isEmpty() || !QFileInfo::exists(path)) return true;
    if (!RecoveryCopyBelongsTo(locations, name, booksId)) return true;
    return QFile::remove(path);
}

}  // namespace tovmira
