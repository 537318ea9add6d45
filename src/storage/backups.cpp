#include "storage/backups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tovmira {

namespace {

// Enough for a copy every second of a long session; beyond it nothing is kept
// rather than anything replaced.
constexpr int kMaxDamagedCopiesPerSecond = 1000;

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Copies source to a target that must not exist yet. QFile::copy never replaces an
// existing file and writes through a temporary file, so a failed copy leaves no
// partial target.
BackupResult CopyFile(const QString& source, const QString& target) {
    QFile file(source);
    if (file.copy(target)) return {true, {}};
    return {false, QStringLiteral("cannot copy %1 to %2: %3")
                       .arg(Native(source), Native(target), file.errorString())};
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

}  // namespace

BackupResult RefreshBackup(const Locations& locations, const QString& name) {
    const QString file = AccountingFilePath(locations, name);
    const QString backup = BackupFilePath(locations, name);
    if (file.isEmpty() || backup.isEmpty()) return BadName(name);
    if (!QFileInfo(file).isFile())
        return {false, QStringLiteral("%1 does not exist").arg(Native(file))};
    QDir().mkpath(locations.backupFolder);
    if (QFileInfo::exists(backup)) {
        const BackupResult removed = RemoveFile(backup);
        if (!removed.ok) return removed;
    }
    return CopyFile(file, backup);
}

QString KeepDamagedCopy(const Locations& locations, const QString& name, const QDateTime& now) {
    const QString file = AccountingFilePath(locations, name);
    const QString base = BackupFilePath(
        locations, name + QStringLiteral(".damaged-") + now.toString(u"yyyyMMdd-HHmmss"));
    if (file.isEmpty() || base.isEmpty() || !QFileInfo(file).isFile()) return {};
    QDir().mkpath(locations.backupFolder);
    for (int counter = 1; counter <= kMaxDamagedCopiesPerSecond; ++counter) {
        const QString copy = counter == 1 ? base : base + u'-' + QString::number(counter);
        if (QFileInfo::exists(copy)) continue;
        if (QFile::copy(file, copy)) return copy;
        // Taken in the meantime: try the next name; anything else is a real failure.
        if (!QFileInfo::exists(copy)) return {};
    }
    return {};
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
    if (QFileInfo::exists(file)) {
        const BackupResult removed = RemoveFile(file);
        if (!removed.ok) return removed;
    }
    return CopyFile(backup, file);
}

}  // namespace tovmira
