#pragma once

#include <QDateTime>
#include <QString>

#include "storage/locations.h"

namespace tovmira {

struct BackupResult {
    bool ok = false;
    QString error;  // what went wrong, for the log, when not ok
};

// Makes the backup copy of an accounting file equal to the file, after it has been
// read successfully: the old copy is deleted, the file copied. The open goes on
// whatever this returns. When the file itself is missing, the old copy is kept.
BackupResult RefreshBackup(const Locations& locations, const QString& name);

// Keeps a copy of an accounting file that could not be read, before anything
// deletes or overwrites it: in the backup folder, named after the file with
// ".damaged-" and the time (yyyyMMdd-HHmmss), and "-2", "-3", ... when a copy of
// that name is already there, so no earlier copy is ever replaced. Returns the
// copy's path, or an empty text when no copy could be made.
QString KeepDamagedCopy(const Locations& locations, const QString& name, const QDateTime& now);

bool BackupExists(const Locations& locations, const QString& name);

// Replaces the accounting file by its backup copy: the file is deleted when it
// exists, the backup copied in. Keep a damaged file aside with KeepDamagedCopy
// first; this deletes it.
BackupResult RestoreFromBackup(const Locations& locations, const QString& name);

}  // namespace tovmira
