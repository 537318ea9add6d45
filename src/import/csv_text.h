#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tovmira {

// How the bytes of an imported file are read. Automatic takes UTF-8 when the file
// starts with its byte-order mark, or when every byte sequence of it is UTF-8 and
// it holds a character beyond ASCII; otherwise CP932, the code page of the files
// this program writes.
enum class TextEncoding { Automatic, Cp932, Utf8 };

// The lines of an imported file, decoded one at a time so that a large file is
// worked through in pieces. CR LF, a lone LF and a lone CR each end a line; a last
// line without an ending is still a line.
class ImportedText {
public:
    ImportedText(QByteArray bytes, TextEncoding encoding);

    // The encoding the lines are read in (never Automatic).
    TextEncoding encoding() const { return encoding_; }
    // The next line; false at the end. invalidBytes tells a line that holds a byte
    // sequence its encoding has no character for.
    bool NextLine(QString& line, bool& invalidBytes);
    // The number of the line last read, from 1.
    qsizetype LineNumber() const { return lineNumber_; }
    qsizetype BytesRead() const { return pos_; }
    qsizetype TotalBytes() const { return bytes_.size(); }

private:
    QByteArray bytes_;
    TextEncoding encoding_;
    qsizetype pos_ = 0;
    qsizetype lineNumber_ = 0;
};

// Whether the bytes are UTF-8 throughout (overlong forms, surrogates and values
// past U+10FFFF are not).
bool IsUtf8(QByteArrayView bytes);

// One line split at its commas. A field in double quotes may hold commas and
// doubled double quotes, as the CSV export writes a field that needs them.
struct CsvFields {
    QStringList fields;
    // The first field (1-based) that was quoted and held a comma; 0 when none.
    qsizetype quotedCommaField = 0;
    // A quote left open at the end of the line, or text after a closing quote.
    bool badQuotes = false;
};
CsvFields SplitCsvLine(QStringView line);

}  // namespace tovmira
