#include "storage/locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "platform/cp932.h"

namespace tovmira {

namespace {

// Only the first line matters; a larger file is not read further.
constexpr qint64 kPathFileReadLimit = 64 * 1024;

// The first line of the path file. Editors off Windows write UTF-8, the Windows
// program's users write CP932: text that is valid UTF-8 is taken as UTF-8 (plain
// ASCII reads the same either way), anything else as CP932.
QString FirstLineOfPathFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.read(kPathFileReadLimit);
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0) bytes.truncate(end);
    if (bytes.endsWith('\r')) bytes.chop(1);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = DecodeCp932(bytes);
    return text;
}

// A folder that is a root ("/", "C:/") already ends with the separator.
QString Join(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString DataRoot(const QString& driveRoot) {
    const QString pathFile = driveRoot + kPathFileName;
    if (!QFileInfo(pathFile).isFile()) return driveRoot;
    QString named = QDir::fromNativeSeparators(FirstLineOfPathFile(pathFile));
    if (named.isEmpty()) return driveRoot;
    // A relative folder is made absolute now, so that a later change of the current
    // folder cannot move the data. On Windows it counts from the current folder at
    // start, as a path written there always has; elsewhere from the folder holding
    // the path file, not from wherever the program happened to be started.
    if (QDir::isRelativePath(named))
        named = Join(KeepsUserFolderAsWritten() ? QDir::currentPath() : driveRoot, named);
    if (!KeepsUserFolderAsWritten() && !named.endsWith(u'/')) named += u'/';
    return QFileInfo(named).isDir() ? named : driveRoot;
}

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    if (name.contains(u'/')) return false;
    // Off Windows "\" and ":" are ordinary characters of a file name.
    if (KeepsUserFolderAsWritten() && (name.contains(u'\\') || name.contains(u':'))) return false;
    return true;
}

QString PathIn(const QString& folder, const QString& name) {
    return IsPlainFileName(name) ? Join(folder, name) : QString();
}

}  // namespace

Locations ResolveLocations(const FolderInputs& inputs) {
    Locations locations;
    locations.programFolder = ProgramFolder(inputs);

    const QString base = SettingsBase(inputs);
    const QString folderName = SettingsFolderName(inputs);
    locations.settingsFolder = folderName.isEmpty() ? base : Join(base, folderName);
    QDir().mkpath(locations.settingsFolder);

    locations.dataRoot = DataRoot(DriveRoot(inputs));
    // The data root ends with a separator except for a Windows path file naming a
    // folder without one; then, as there, the data folder lies beside that folder.
    locations.dataFolder = locations.dataRoot + QStringLiteral("vu_Data");
    locations.backupFolder = locations.dataFolder + QStringLiteral("/Bak");

    const QString portable = Join(locations.programFolder, kSettingsFileName);
    locations.settingsFile =
        QFileInfo(portable).isFile() ? portable : Join(locations.settingsFolder, kSettingsFileName);
    return locations;
}

bool CreateDataFolders(const Locations& locations) {
    QDir dir;
    const bool data = dir.mkpath(locations.dataFolder);
    const bool backup = dir.mkpath(locations.backupFolder);
    return data && backup;
}

QString AccountingFilePath(const Locations& locations, const QString& name) {
    return PathIn(locations.dataFolder, name);
}

QString BackupFilePath(const Locations& locations, const QString& name) {
    return PathIn(locations.backupFolder, name);
}

QString GenerationFolderPath(const Locations& locations, const QString& name) {
    if (locations.backupFolder.isEmpty()) return {};
    return PathIn(Join(locations.backupFolder, kGenerationsFolderName), name);
}

}  // namespace tovmira
