#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

namespace tovmira {

// Longer than any line of the system's files by far: a journal row is under a
// hundred bytes. A longer line means the input is not one of those files.
inline constexpr qsizetype kMaxLineBytes = 1 << 20;

// Reads CP932 text line by line from a device, a chunk at a time, so a large file
// is never held whole in memory. CR LF, a lone LF and a lone CR each end a line; a
// last line without an ending is still a line. CR and LF never occur inside a
// CP932 double-byte character, so lines can be cut at the byte level.
// A line of more than maxLineBytes bytes ends the reading: ReadLine returns false
// and LineTooLong() tells it from the end of the input. The memory held is thus
// bounded by the line limit and the chunk size, whatever the input.
class Cp932LineReader {
public:
    explicit Cp932LineReader(QIODevice& device, qsizetype chunkSize = 1 << 20,
                             qsizetype maxLineBytes = kMaxLineBytes);

    // False at the end of the input, and at a line that is too long.
    bool ReadLine(QString& line);
    bool AtEnd();
    // Whether reading stopped at a line longer than the limit.
    bool LineTooLong() const { return lineTooLong_; }
    // How many lines have been read so far.
    qsizetype LineNumber() const { return lineNumber_; }

private:
    bool Fill();
    // The bytes from the read position up to end, decoded.
    QString Decode(qsizetype end);
    // Stops the reading for good at a line that is too long.
    bool StopTooLong();

    QIODevice& device_;
    qsizetype chunkSize_;
    qsizetype maxLineBytes_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool deviceDone_ = false;
    bool lineTooLong_ = false;
    qsizetype lineNumber_ = 0;
    std::vector<char16_t> scratch_;
};

// Splits decoded text into lines by the same rule.
QStringList SplitLines(QStringView text);

}  // namespace tovmira
