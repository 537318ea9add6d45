#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "books/books.h"
#include "platform/text_file_writer.h"
#include "storage/accounting_file.h"
#include "storage/locations.h"

namespace tovmira {

// The recovery copy of an accounting file: the books with their unsaved changes,
// written now and then while the program runs so that a crash or a power cut
// loses at most the last few moments. It is the books exactly as a save would
// write them, in the file's companion folder, never over the data file. A normal
// save or close removes it; one found at the next open was left by a crash.

// Where the copy of an accounting file lies; empty for a name that would lead
// out of the data folder.
QString RecoveryCopyPath(const Locations& locations, const QString& name);

// Writes the books as the copy of the accounting file, through the same writer
// as a save, replacing an earlier copy in one step: an interrupted write leaves
// the earlier copy (or none) and never touches the data file.
WriteResult WriteRecoveryCopy(const Locations& locations, const QString& name, const Books& books);

// A copy left behind, with the time it was written.
struct FoundRecoveryCopy {
    QString path;
    QDateTime written;
    // Whether it was written after the data file was last changed: only then can
    // it hold changes the data file lacks.
    bool newerThanDataFile = false;
};
std::optional<FoundRecoveryCopy> FindRecoveryCopy(const Locations& locations, const QString& name);

// Reads a copy as the application opens a file.
ReadResult ReadRecoveryCopy(const QString& path, Books& books, const ReadOptions& options);

// Moves the copy into the backup folder as "<name>.recovery-<yyyyMMdd-HHmmss>"
// ("-2", "-3", ... when that name is taken), so that declining it loses nothing.
// Returns where it went, or nothing (with the reason in error) when it could not
// be moved; it is then left where it was.
std::optional<QString> SetRecoveryCopyAside(const Locations& locations, const QString& name,
                                            const QDateTime& now, QString* error = nullptr);

// Removes the copy; true when none is left.
bool RemoveRecoveryCopy(const Locations& locations, const QString& name);

}  // namespace tovmira
