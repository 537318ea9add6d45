#pragma once

#include <QDir>
#include <QString>

#include "storage/locations.h"
#include "support/test_support.h"

namespace tovmira::test {

// The program's locations laid out inside `root` as on a user's machine, the
// folders made: the data folder vu_Data with its backup folder Bak, a settings
// folder with the settings file in it, and the program folder (the built
// programs' folder, with its chart definitions, unless another is given).
inline Locations LocationsIn(const QString& root, const QString& programFolder = BinDir()) {
    const QDir folder(root);
    Locations locations;
    locations.programFolder = programFolder;
    locations.dataRoot = folder.path() + u'/';
    locations.dataFolder = folder.filePath(QStringLiteral("vu_Data"));
    locations.backupFolder = folder.filePath(QStringLiteral("vu_Data/Bak"));
    locations.settingsFolder = folder.filePath(QStringLiteral("settings"));
    locations.settingsFile = folder.filePath(QStringLiteral("settings/tovmira.ini"));
    for (const QString& made :
         {locations.programFolder, locations.backupFolder, locations.settingsFolder})
        QDir().mkpath(made);
    return locations;
}

}  // namespace tovmira::test
