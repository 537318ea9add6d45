#pragma once

#include <QByteArray>
#include <QString>

#include "books/books.h"
#include "platform/text_file_writer.h"

namespace tovmira {

// The whole file in the current layout, CP932 with CR LF after every line.
QByteArray AccountingFileBytes(const Books& books, qsizetype* replacedCharacters = nullptr);

// Writes the books to path as WriteLinesFile does, so a failed or interrupted save
// leaves the previous file as it was.
WriteResult WriteAccountingFile(const QString& path, const Books& books);

// The same, followed by lines of the caller's after the books' last line. The
// reader stops after the next-year name, so it never sees them: a file written
// so reads as the books alone.
WriteResult WriteAccountingFile(const QString& path, const Books& books,
                                const QStringList& trailingLines);

}  // namespace tovmira
