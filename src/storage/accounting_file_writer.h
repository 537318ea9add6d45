#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "books/books.h"

namespace tovmira {

// A file name the file system takes: a name holding \ / : , ; * ? < > | or " is
// turned to full-width as a whole, and any "\" left becomes "￥".
QString SafeFileName(const QString& name);

struct WriteResult {
    bool ok = false;
    QString error;  // why the file could not be written, when not ok
    // Characters that have no CP932 code: each was written as "？".
    qsizetype replacedCharacters = 0;
};

class LineEncoder;

// Writes the lines that `produce` gives the encoder, CP932 with CR LF after every
// line, as a file that replaces path in one step once every byte reached the disk.
// On any failure the file at path stays as it was and the result says why. Every
// text file of the program is written through here.
WriteResult WriteLinesFile(const QString& path, const std::function<void(LineEncoder&)>& produce);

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

// Writes a small text file of lines in CP932 with CR LF after every line, in the
// same way.
WriteResult WriteCp932LinesFile(const QString& path, const QStringList& lines);

}  // namespace tovmira
