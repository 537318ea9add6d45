#include "storage/companion_files.h"

#include <QDir>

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

}  // namespace tovmira
