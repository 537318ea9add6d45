#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/result.h"
#include "storage/locations.h"

namespace tovmira {

// How many dated generations of each accounting file are kept.
inline constexpr int kBackupGenerations = 10;

// The error says what went wrong.
using BackupResult = Result;

// After an accounting file has been read successfully: makes its backup copy
// equal to the file, and keeps a dated generation of it beside the backup unless
// the newest generation already holds the same bytes; the oldest generations
// beyond kBackupGenerations are deleted. Every copy is written beside its target
// and renamed over it, so a failed refresh keeps the old backup. The open goes on
// whatever this returns. When the file itself is missing, nothing changes. The
// companion files that go with a backup (IsBackedUp) are copied beside it, into
// BackupCompanionFolderPath.
BackupResult RefreshBackup(const Locations& locations, const QString& name, const QDateTime& now);

// The dated generations of an accounting file, oldest first, as full paths: in
// GenerationFolderPath, named after the file with "_" and the time of the open
// (yyyyMMdd-HHmmss), and "-2", "-3", ... for more than one in the same second.
QStringList BackupGenerations(const Locations& locations, const QString& name);

// Keeps a copy of an accounting file that could not be read, before anything
// deletes or overwrites it: in the backup folder, named after the file with
// ".damaged-" and the time (yyyyMMdd-HHmmss), and "-2", "-3", ... when a copy of
// that name is already there, so no earlier copy is ever replaced. When an earlier
// copy holds the same bytes, no new one is made and that copy is the answer.
// Returns the copy's path, or an empty text when no copy could be made (also for
// a file larger than any accounting file, which is not copied).
QString KeepDamagedCopy(const Locations& locations, const QString& name, const QDateTime& now);

// Before a save replaces an accounting file with other books (new books given the
// name of an existing file, books saved under another file's name): keeps the file
// as it stands as a dated generation, as RefreshBackup does, and as the backup copy
// too when it has none, so that the replaced books can always be brought back.
// Nothing to keep (no such file) is a success. The replacing save should go on
// only after a success: a failure says why, and the file is then still the only
// copy of those books.
BackupResult KeepReplacedFile(const Locations& locations, const QString& name,
                              const QDateTime& now);

bool BackupExists(const Locations& locations, const QString& name);

// Replaces the accounting file by its backup copy, through a new file renamed
// over it. Keep a damaged file aside with KeepDamagedCopy first; this replaces it.
BackupResult RestoreFromBackup(const Locations& locations, const QString& name);

}  // namespace tovmira
