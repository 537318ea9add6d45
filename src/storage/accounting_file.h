#pragma once

#include <QIODevice>
#include <QString>

#include "books/books.h"

namespace tovmira {

struct ReadOptions {
    // Keeps the chart texts and opening balances in memory (used when the year-end
    // reloads an existing next-year file); older layouts read them all the same.
    bool keepOpeningBalances = false;
    // Where the chart-definition files lie.
    QString chartFolder;
};

// Why a read failed: the file could not be opened (missing, not a regular file,
// no permission), its content is damaged, or the chart-definition file of its
// business type is missing or short. In the last case nothing of the books has
// been changed and the data file itself may be perfectly sound.
enum class ReadFailure { None, CannotOpen, Damaged, ChartDefinition };

struct ReadResult {
    bool ok = false;
    qsizetype line = 0;  // the line at which reading stopped, when not ok
    QString reason;      // what was expected there
    ReadFailure failure = ReadFailure::None;
    BusinessType chartType = kNoBusinessType;  // the business type, for ChartDefinition
    // One line for a message or the command line: the line and the reason.
    QString Describe() const;
};

// Reads an accounting file into books: the current layout or either older one,
// converting old rows on the way in. Nothing is emptied first; what was stored
// before a failure stays stored, so the caller empties the journal before it reads
// again. The slot numbers of the lists are not renumbered here: the caller rebuilds
// its account lists after a successful read.
ReadResult ReadAccountingFile(QIODevice& device, Books& books, const ReadOptions& options);
// Reads only a regular file: a folder, a device or a named pipe is refused
// without being read (and a pipe without waiting for its writer).
ReadResult ReadAccountingFile(const QString& path, Books& books, const ReadOptions& options);

// The date text of the last row: the period end after a read.
QString LastRowDateText(const Journal& journal);

}  // namespace tovmira
