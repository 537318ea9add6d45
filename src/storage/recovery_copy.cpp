#include "storage/recovery_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "storage/accounting_file_writer.h"
#include "storage/companion_files.h"

namespace tovmira {

namespace {

// More copies set aside in one second than this is not a case worth a name.
constexpr int kMaxCopiesPerSecond = 99;

}  // namespace

QString RecoveryCopyPath(const Locations& locations, const QString& name) {
    return CompanionFilePath(locations, name, CompanionFile::RecoveryCopy);
}

WriteResult WriteRecoveryCopy(const Locations& locations, const QString& name, const Books& books) {
    const QString path = RecoveryCopyPath(locations, name);
    if (path.isEmpty()) return {false, QStringLiteral("ファイル名として使えません"), 0};
    if (!CreateCompanionFolder(locations, name))
        return {false,
                QStringLiteral("%1 を作れません")
                    .arg(QDir::toNativeSeparators(CompanionFolderPath(locations, name))),
                0};
    return WriteAccountingFile(path, books);
}

std::optional<FoundRecoveryCopy> FindRecoveryCopy(const Locations& locations, const QString& name) {
    const QString path = RecoveryCopyPath(locations, name);
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo copy(path);
    if (!copy.isFile()) return std::nullopt;
    FoundRecoveryCopy found{path, copy.lastModified(), true};
    const QFileInfo data(AccountingFilePath(locations, name));
    // A data file written after the copy (a save whose removal of the copy did not
    // happen) already holds what the copy held, or more.
    if (data.isFile()) found.newerThanDataFile = copy.lastModified() > data.lastModified();
    return found;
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

}  // namespace tovmira
