#include "storage/companion_files.h"

#include <QDir>
#include <QFileInfo>

namespace tovmira {

namespace {

QString FolderIn(const QString& root, const QString& name) {
    if (root.isEmpty()) return {};
    // AccountingFilePath refuses names that lead elsewhere; the same check here.
    Locations inside;
    inside.dataFolder = root + u'/' + kCompanionFolderName;
    return AccountingFilePath(inside, name);
}

QString FileIn(const QString& folder, CompanionFile file) {
    return folder.isEmpty() ? QString() : folder + u'/' + CompanionFileName(file);
}

}  // namespace

QString CompanionFileName(CompanionFile file) {
    switch (file) {
        case CompanionFile::TaxReturnSettings:
            return QStringLiteral("tax-return.txt");
        case CompanionFile::History:
            return QStringLiteral("history.txt");
        case CompanionFile::RecoveryCopy:
            return QStringLiteral("recovery.txt");
        case CompanionFile::AssetRegister:
            return QStringLiteral("assets.txt");
        case CompanionFile::StatementsSettings:
            return QStringLiteral("statements.txt");
    }
    return {};
}

bool IsBackedUp(CompanionFile file) {
    return file != CompanionFile::RecoveryCopy;
}

QString CompanionFolderPath(const Locations& locations, const QString& name) {
    return FolderIn(locations.dataFolder, name);
}

QString CompanionFilePath(const Locations& locations, const QString& name, CompanionFile file) {
    return FileIn(CompanionFolderPath(locations, name), file);
}

QString BackupCompanionFolderPath(const Locations& locations, const QString& name) {
    return FolderIn(locations.backupFolder, name);
}

QString BackupCompanionFilePath(const Locations& locations, const QString& name,
                                CompanionFile file) {
    return FileIn(BackupCompanionFolderPath(locations, name), file);
}

bool CreateCompanionFolder(const Locations& locations, const QString& name) {
    const QString folder = CompanionFolderPath(locations, name);
    return !folder.isEmpty() && QDir().mkpath(folder);
}

bool SetCompanionFolderAside(const Locations& locations, const QString& name, const QDateTime& now,
                             QString* error) {
    const QString folder = CompanionFolderPath(locations, name);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return true;
    const QString parent = locations.backupFolder + u'/' + kCompanionFolderName;
    const QString base =
        parent + u'/' + name + QStringLiteral(".deleted-") + now.toString(u"yyyyMMdd-HHmmss");
    QString target = base;
    for (int counter = 2; QFileInfo::exists(target); ++counter)
        target = base + u'-' + QString::number(counter);
    if (!QDir().mkpath(parent) || !QDir().rename(folder, target)) {
        if (error) *error = QDir::toNativeSeparators(folder);
        return false;
    }
    return true;
}

}  // namespace tovmira
