#include "shell/books_file_at_start.h"

#include <QFile>
#include <QFileInfo>

#include "storage/locations.h"
#include "storage/settings_file.h"

namespace tovmira {

long long BooksFileBytesAtStart() {
    FolderInputs folders;
    // Without an application object the program's folder (where a portable
    // settings file would lie) is not known to Qt yet. This is only asked on Linux,
    // where the running program is /proc/self/exe.
    folders.programFolder =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    const Locations locations = ResolveLocations(folders);
    Settings settings;
    if (!ReadSettingsFile(locations.settingsFile, settings)) return 0;
    const QFileInfo books(AccountingFilePath(locations, settings.lastFileName));
    return books.isFile() ? books.size() : 0;
}

}  // namespace tovmira
