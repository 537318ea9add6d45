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
// save or close of the books it was made from removes it; one found at the next
// start or open was left by a crash.

// Where the copy of an accounting file lies; empty for a name that would lead
// out of the data folder.
QString RecoveryCopyPath(const Locations& locations, const QString& name);

// Which books a copy was made from: a token of the books in memory, new at every
// open or creation of books, and the data file as it stood when those books last
// equalled it (opened, created or saved). Written after the books' last line, where
// the reader of accounting files never looks, so a copy still reads as the books.
struct RecoveryOrigin {
    QString booksId;
    QString fileName;      // the data file's name; empty for books never saved
    qint64 fileSize = -1;  // -1 when there was no data file
    QDateTime fileModified;
    bool operator==(const RecoveryOrigin&) const = default;
};

// A token for books just opened or created.
QString NewBooksId();

// The origin of books `booksId` that equal the data file `name` as it stands now:
// taken right after an open or a save. Without a data file, size -1.
RecoveryOrigin OriginOfDataFile(const Locations& locations, const QString& name,
                                const QString& booksId);

// Writes the books as the copy of the accounting file, through the same writer
// as a save, replacing an earlier copy in one step: an interrupted write leaves
// the earlier copy (or none) and never touches the data file. With an origin it
// is recorded after the books.
WriteResult WriteRecoveryCopy(const Locations& locations, const QString& name, const Books& books);
WriteResult WriteRecoveryCopy(const Locations& locations, const QString& name, const Books& books,
                              const RecoveryOrigin& origin);

// The origin recorded in a copy; nothing for a copy written without one (an older
// program's) or one that cannot be read.
std::optional<RecoveryOrigin> ReadRecoveryOrigin(const QString& copyPath);
// The origin in the last bytes of a copy (at most a few KB of them).
std::optional<RecoveryOrigin> ParseRecoveryOrigin(const QByteArray& tail);

// What a copy holds against the data file of its name.
enum class RecoveryCopyState {
    NothingNew,       // the data file holds exactly the copy's books
    UnsavedChanges,   // the data file is as the copy's books began: the copy holds their changes
    DataFileChanged,  // the data file changed since (restored from the backup, replaced by other
                      // books, saved by another program): the copy may hold work it lacks
    DataFileMissing,  // there is no data file of that name
};

// The facts the judgement rests on, gathered by FindRecoveryCopy.
struct RecoveryCopyFacts {
    bool dataFileExists = false;
    bool sameBooks = false;  // the data file's bytes are the copy's books
    qint64 dataFileSize = -1;
    QDateTime dataFileModified;
    QDateTime copyWritten;
    std::optional<RecoveryOrigin> origin;
};

// Whether the copy holds changes the data file lacks, and why. Anything but
// NothingNew is to be offered to the user: a copy is never dropped unasked while
// it may hold work. A copy without an origin counts as holding unsaved changes
// when written after the data file, else as one whose data file changed since.
RecoveryCopyState JudgeRecoveryCopy(const RecoveryCopyFacts& facts);

// A copy left behind, with the time it was written.
struct FoundRecoveryCopy {
    QString path;
    QDateTime written;
    // Whether it may hold changes the data file lacks (state is not NothingNew):
    // only then is it offered.
    bool newerThanDataFile = false;
    RecoveryCopyState state = RecoveryCopyState::NothingNew;
    std::optional<RecoveryOrigin> origin;
};
std::optional<FoundRecoveryCopy> FindRecoveryCopy(const Locations& locations, const QString& name);

// The names of the accounting files that have a recovery copy in the data
// folder's companion folders, sorted: the start offers each of them, whatever
// file was open last.
QStringList NamesWithRecoveryCopies(const Locations& locations);

// Whether the copy of `name` was made from the books `booksId`: only a save of
// those books may remove it. False for a copy without an origin; books that
// restored such a copy remove it with RemoveRecoveryCopy.
bool RecoveryCopyBelongsTo(const Locations& locations, const QString& name, const QString& booksId);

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

// Removes the copy only when it was made from the books `booksId` (a save of other
// books of that name leaves it for the next start to offer); true when no copy of
// those books is left.
bool RemoveRecoveryCopyOf(const Locations& locations, const QString& name, const QString& booksId);

}  // namespace tovmira
