#pragma once

#include <QString>

#include "platform/folders.h"

namespace tovmira {

inline const QString kSettingsFileName = QStringLiteral("tovmira.ini");
inline const QString kPathFileName = QStringLiteral("zspath.txt");

// Where the system keeps its files; fixed for the whole run. Folders are written
// with "/" and without a trailing one, except dataRoot, which ends with "/" (or, on
// Windows, is the folder of "zspath.txt" exactly as written there).
struct Locations {
    QString programFolder;
    QString dataRoot;
    QString dataFolder;      // the accounting files
    QString backupFolder;    // one backup copy of each accounting file, same name
    QString settingsFolder;  // per-user settings, printer choice, hand-off files
    QString settingsFile;    // in the program folder when it holds one, else here
};

// Resolves the locations in their order: the settings folder (created when
// missing), the data root, the settings file (which need not exist yet).
Locations ResolveLocations(const FolderInputs& inputs);

// Creates the data folder, then the backup folder, where missing; true when both
// exist afterwards.
bool CreateDataFolders(const Locations& locations);

// The path of an accounting file, and of its backup copy. A name that would lead
// out of the folder (empty, "." or "..", or holding a folder separator) gives an
// empty path, which every file operation refuses, so a name read from a settings
// file can never reach a file elsewhere.
QString AccountingFilePath(const Locations& locations, const QString& name);
QString BackupFilePath(const Locations& locations, const QString& name);

// The folder of the dated backup generations of one accounting file, inside the
// backup folder ("Bak/世代/<name>"), so the file panel never lists them as books.
// Empty for a name that would lead out of the folder, like the paths above.
inline const QString kGenerationsFolderName = QStringLiteral("世代");
QString GenerationFolderPath(const Locations& locations, const QString& name);

}  // namespace tovmira
