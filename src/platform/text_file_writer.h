#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/result.h"

namespace tovmira {

// A file name the file system takes: a name holding \ / : , ; * ? < > | or " is
// turned to full-width as a whole, and any "\" left becomes "￥".
QString SafeFileName(const QString& name);

// Whether a text file was written, why not when it was not, and what the encoding
// had to replace.
struct [[nodiscard]] WriteResult : Result {
    // Characters that have no CP932 code: each was written as "？".
    qsizetype replacedCharacters = 0;
};

class LineEncoder;

// Writes the lines that `produce` gives the encoder, CP932 with CR LF after every
// line, as a file that replaces path in one step once every byte reached the disk.
// On any failure the file at path stays as it was and the result says why. Every
// text file of the program is written through here.
WriteResult WriteLinesFile(const QString& path, const std::function<void(LineEncoder&)>& produce);

// Writes a small text file of lines in CP932 with CR LF after every line, in the
// same way.
WriteResult WriteCp932LinesFile(const QString& path, const QStringList& lines);

}  // namespace tovmira
