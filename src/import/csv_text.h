#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tovmira {

// How the bytes of an imported file are read. Automatic goes by what the bytes
// show: UTF-8 when the file starts with its byte-order mark, or when it holds a
// character beyond ASCII and every byte sequence of it is UTF-8; CP932, the code
// page of the files this program writes, when every byte sequence of it is CP932.
// A file that is neither is not read at all: a guess would turn its text into
// other characters.
enum class TextEncoding { Automatic, Cp932, Utf8 };

// The name of an encoding as the user sees it.
QString TextEncodingName(TextEncoding encoding);

// The longest line an import reads, in bytes; a longer one is refused without
// being decoded, and reading goes on after it.
inline constexpr qsizetype kLongestImportLine = 1024 * 1024;

// The lines of an imported file, decoded one at a time so that a large file is
// worked through in pieces. CR LF, a lone LF and a lone CR each end a line; a last
// line without an ending is still a line.
class ImportedText {
public:
    ImportedText(QByteArray bytes, TextEncoding encoding);

    // The encoding the lines are read in (never Automatic).
    TextEncoding encoding() const { return encoding_; }
    const QByteArray& bytes() const { return bytes_; }
    // Why the file is not read at all (an automatic encoding found none that fits);
    // empty when it is read.
    const QString& problem() const { return problem_; }

    enum class LineProblem {
        None,
        InvalidBytes,  // a byte sequence the encoding has no character for
        TooLong,       // longer than kLongestImportLine; the text is left empty
    };
    // The next line; false at the end (and at once for a file with a problem).
    bool NextLine(QString& line, LineProblem& problem);
    // The number of fields most lines after the first skipLines have, counting up
    // to the last field that holds more than blanks; 0 for a file without such lines.
    qsizetype MostCommonFieldCount(qsizetype skipLines) const;
    // The number of the line last read, from 1.
    qsizetype LineNumber() const { return lineNumber_; }
    qsizetype BytesRead() const { return pos_; }
    qsizetype TotalBytes() const { return bytes_.size(); }

private:
    // The byte range of the line starting at `from` and where the next one starts.
    void LineAt(qsizetype from, qsizetype& end, qsizetype& next) const;
    // The number of the first line holding bytes that are not CP932; 0 when none.
    qsizetype FirstNonCp932Line() const;
    // The number of the line holding the byte at `offset`.
    qsizetype LineOfOffset(qsizetype offset) const;

    QByteArray bytes_;
    TextEncoding encoding_;
    QString problem_;
    qsizetype start_ = 0;  // past a UTF-8 byte-order mark
    qsizetype pos_ = 0;
    qsizetype lineNumber_ = 0;
};

// Where the bytes stop being UTF-8 (an overlong form, a surrogate, a value past
// U+10FFFF or a cut sequence); -1 when they are UTF-8 throughout.
qsizetype FirstNonUtf8(QByteArrayView bytes);
inline bool IsUtf8(QByteArrayView bytes) {
    return FirstNonUtf8(bytes) < 0;
}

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

// The number of fields up to the last one that holds more than blanks: a statement
// may end some lines with empty fields and leave them off others.
qsizetype FilledFieldCount(const QStringList& fields);

}  // namespace tovmira
