#include "storage/backups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "storage/companion_files.h"
#include "storage/file_copy.h"

namespace tovmira {

namespace {

// Enough for a copy every second of a long session; beyond it nothing is kept
// rather than anything replaced.
constexpr int kMaxCopiesPerSecond = 1000;
// A journal of a million rows takes under 100 MB. A larger file is no accounting
// file, and copying it (a sparse file of any size, say) would only fill the disk.
constexpr qint64 kMaxDamagedCopyBytes = qint64(256) << 20;

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

BackupResult RemoveFile(const QString& path) {
    QFile file(path);
    if (file.remove()) return {true, {}};
    // A read-only file (its copy inherits the flag) cannot be deleted on Windows.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (file.remove()) return {true, {}};
    return {false, QStringLiteral("cannot delete %1: %2").arg(Native(path), file.errorString())};
}

BackupResult BadName(const QString& name) {
    return {false, QStringLiteral("not a file name: \"%1\"").arg(name)};
}

BackupResult FromCopy(const CopyResult& copy) {
    return {copy.ok, copy.error};
}

QString Stamp(const QDateTime& now) {
    return now.toString(u"yyyyMMdd-HHmmss");
}

// A copy named prefix + time stamp, with "-N" for the N-th of one second.
struct DatedCopy {
    QString path;
    QString stamp;
    int counter = 1;
};

// The dated copies of a folder that start with prefix, oldest first.
std::vector<DatedCopy> DatedCopies(const QString& folder, const QString& prefix) {
    static const QRegularExpression kStamp(QStringLiteral("^(\\d{8}-\\d{6})(?:-(\\d+))?$"));
    std::vector<DatedCopy> copies;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (!entry.startsWith(prefix)) continue;
        const QRegularExpressionMatch match = kStamp.match(entry.mid(prefix.size()));
        if (!match.hasMatch()) continue;
        const QString counter = match.captured(2);
        copies.push_back(
            {dir.filePath(entry), match.captured(1), counter.isEmpty() ? 1 : counter.toInt()});
    }
    std::sort(copies.begin(), copies.end(), [](const DatedCopy& a, const DatedCopy& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.counter < b.counter;
    });
    return copies;
}

// A name for a new dated copy that no file has yet; empty when none is left.
QString FreeDatedName(const QString& folder, const QString& prefix, const QDateTime& now) {
    const QString base = QDir(folder).filePath(prefix + Stamp(now));
    for (int counter = 1; counter <= kMaxCopiesPerSecond; ++counter) {
        const QString candidate = counter == 1 ? base : base + u'-' + QString::number(counter);
        if (!QFileInfo::exists(candidate)) return candidate;
    }
    return {};
}

// Adds a generation unless the newest one already holds the file's bytes, then
// deletes the oldest beyond the number kept.
BackupResult KeepGeneration(const Locations& locations, const QString& name, const QString& file,
                            const QDateTime& now) {
    const QString folder = GenerationFolderPath(locations, name);
    if (folder.isEmpty()) return BadName(name);
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("cannot create %1").arg(Native(folder))};
    const QString prefix = name + u'_';
    std::vector<DatedCopy> generations = DatedCopies(folder, prefix);
    if (!generations.empty() && SameFileContent(file, generations.back().path)) return {true, {}};
    const QString target = FreeDatedName(folder, prefix, now);
    if (target.isEmpty()) return {false, QStringLiteral("no free name in %1").arg(Native(folder))};
    const CopyResult copy = CopyFileOver(file, target);
    if (!copy.ok) return FromCopy(copy);

    BackupResult result{true, {}};
    generations = DatedCopies(folder, prefix);
    const std::size_t surplus =
        generations.size() > kBackupGenerations ? generations.size() - kBackupGenerations : 0;
    for (std::size_t i = 0; i < surplus; ++i) {
        const BackupResult removed = RemoveFile(generations[i].path);
        if (!removed.ok) result = removed;
    }
    return result;
}

// Copies the companion files that go with the backup into the backup folder's
// companion folder; a companion file that does not exist is left as it is there.
BackupResult CopyCompanionFiles(const Locations& locations, const QString& name) {
    BackupResult result{true, {}};
    for (const CompanionFile kind : kBackedUpCompanionFiles) {
        const QString source = CompanionFilePath(locations, name, kind);
        const QString target = BackupCompanionFilePath(locations, name, kind);
        if (source.isEmpty() || target.isEmpty()) return BadName(name);
        if (!QFileInfo(source).isFile() || SameFileContent(source, target)) continue;
        if (!QDir().mkpath(BackupCompanionFolderPath(locations, name)))
            return {false, QStringLiteral("cannot create %1")
                               .arg(Native(BackupCompanionFolderPath(locations, name)))};
        const CopyResult copy = CopyFileOver(source, target);
        if (!copy.ok) result = FromCopy(copy);
    }
    return result;
}

}  // namespace

BackupResult RefreshBackup(const Locations& locations, const QString& name, const QDateTime& now) {
    const QString file = AccountingFilePath(locations, name);
    const QString backup = BackupFilePath(locations, name);
    if (file.isEmpty() || backup.isEmpty()) return BadName(name);
    if (!QFileInfo(file).isFile())
        return {false, QStringLiteral("%1 does not exist").arg(Native(file))};
    QDir().mkpath(locations.backupFolder);
    BackupResult result{true, {}};
    if (!SameFileContent(file, backup)) result = FromCopy(CopyFileOver(file, backup));
    const BackupResult generation = KeepGeneration(locations, name, file, now);
    const BackupResult companions = CopyCompanionFiles(locations, name);
    if (!result.ok) return result;
    return generation.ok ? companions : generation;
}

QStringList BackupGenerations(const Locations& locations, const QString& name) {
    const QString folder = GenerationFolderPath(locations, name);
    QStringList paths;
    if (folder.isEmpty()) return paths;
    for (const DatedCopy& copy : DatedCopies(folder, name + u'_')) paths.append(copy.path);
    return paths;
}

QString KeepDamagedCopy(const Locations& locations, const QString& name, const QDateTime& now) {
    const QString file = AccountingFilePath(locations, name);
    if (file.isEmpty() || BackupFilePath(locations, name).isEmpty()) return {};
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > kMaxDamagedCopyBytes) return {};
    QDir().mkpath(locations.backupFolder);
    const QString prefix = name + QStringLiteral(".damaged-");
    // The same damage found again (the file opened once more before anything
    // changed it) is already kept: point to that copy instead of piling up another.
    const std::vector<DatedCopy> earlier = DatedCopies(locations.backupFolder, prefix);
    for (auto copy = earlier.rbegin(); copy != earlier.rend(); ++copy)
        if (SameFileContent(file, copy->path)) return copy->path;
    const QString target = FreeDatedName(locations.backupFolder, prefix, now);
    if (target.isEmpty()) return {};
    return CopyFileOver(file, target).ok ? target : QString();
}

BackupResult KeepReplacedFile(const Locations& locations, const QString& name,
                              const QDateTime& now) {
    const QString file = AccountingFilePath(locations, name);
    const QString backup = BackupFilePath(locations, name);
    if (file.isEmpty() || backup.isEmpty()) return BadName(name);
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink()) return {true, {}};
    if (!info.isFile())
        return {false, QStringLiteral("%1 is not a regular file").arg(Native(file))};
    if (!QDir().mkpath(locations.backupFolder))
        return {false, QStringLiteral("cannot create %1").arg(Native(locations.backupFolder))};
    const BackupResult generation = KeepGeneration(locations, name, file, now);
    // Only the copy of this file matters here; an old generation that could not
    // be deleted does not stop the save.
    const QStringList kept = BackupGenerations(locations, name);
    if (!generation.ok && (kept.isEmpty() || !SameFileContent(file, kept.last())))
        return generation;
    if (!QFileInfo(backup).isFile()) return FromCopy(CopyFileOver(file, backup));
    return {true, {}};
}

bool BackupExists(const Locations& locations, const QString& name) {
    const QString backup = BackupFilePath(locations, name);
    return !backup.isEmpty() && QFileInfo(backup).isFile();
}

BackupResult RestoreFromBackup(const Locations& locations, const QString& name) {
    const QString file = AccountingFilePath(locations, name);
    const QString backup = BackupFilePath(locations, name);
    if (file.isEmpty() || backup.isEmpty()) return BadName(name);
    if (!QFileInfo(backup).isFile())
        return {false, QStringLiteral("%1 does not exist").arg(Native(backup))};
    return FromCopy(CopyFileOver(backup, file));
}

}  // namespace tovmira
