#include "platform/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tovmira {

namespace {

// Any one of the chart files marks the folder: a user may keep only the chart of
// the business type in use.
bool HoldsDeliveredFiles(const QString& folder) {
    for (const char* name : {"kamo000.dat", "kamo001.dat", "kamo002.dat"})
        if (QFileInfo(QDir(folder).filePath(QString::fromLatin1(name))).isFile()) return true;
    return false;
}

}  // namespace

QString ProgramDataFolder(const QString& programFolder) {
    if (HoldsDeliveredFiles(programFolder)) return programFolder;
    // The install puts the programs into <prefix>/bin and their data into
    // <prefix>/share/tovmira: found this way the installed tree can be moved whole.
    const QString besideBin = QDir::cleanPath(programFolder + QStringLiteral("/../share/tovmira"));
    if (HoldsDeliveredFiles(besideBin)) return besideBin;
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("tovmira"),
                                   QStandardPaths::LocateDirectory))
        if (HoldsDeliveredFiles(folder)) return QDir::cleanPath(folder);
    return programFolder;
}

}  // namespace tovmira
