#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

namespace tovmira {

// Reads CP932 text line by line from a device, a chunk at a time, so a large file
// is never held whole in memory. CR LF, a lone LF and a lone CR each end a line; a
// last line without an ending is still a line. CR and LF never occur inside a
// CP932 double-byte character, so lines can be cut at the byte level.
class Cp932LineReader {
public:
    explicit Cp932LineReader(QIODevice& device, qsizetype chunkSize = 1 << 20);

    // False at the end of the input.
    bool ReadLine(QString& line);
    bool AtEnd();
    // How many lines have been read so far.
    qsizetype LineNumber() const { return lineNumber_; }

private:
    bool Fill();
    // The bytes from the read position up to end, decoded.
    QString Decode(qsizetype end);

    QIODevice& device_;
    qsizetype chunkSize_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool deviceDone_ = false;
    qsizetype lineNumber_ = 0;
    std::vector<char16_t> scratch_;
};

// Splits decoded text into lines by the same rule.
QStringList SplitLines(QStringView text);

}  // namespace tovmira
