#include "platform/line_reader.h"

#include <QStringList>
#include <cstring>

#include "platform/cp932.h"

namespace tovmira {

Cp932LineReader::Cp932LineReader(QIODevice& device, qsizetype chunkSize, qsizetype maxLineBytes)
    : device_(device),
      chunkSize_(chunkSize > 0 ? chunkSize : 1),
      maxLineBytes_(maxLineBytes > 0 ? maxLineBytes : 1) {}

bool Cp932LineReader::Fill() {
    if (deviceDone_) return false;
    if (pos_ > 0) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    // A small input (a buffer in memory, a short file) is read in one piece of its
    // own size rather than a whole chunk.
    qsizetype want = chunkSize_;
    if (!device_.isSequential())
        want = qBound<qsizetype>(1, device_.size() - device_.pos(), chunkSize_);
    const QByteArray chunk = device_.read(want);
    if (chunk.isEmpty()) {
        deviceDone_ = true;
        return false;
    }
    buffer_.append(chunk);
    return true;
}

bool Cp932LineReader::AtEnd() {
    while (pos_ >= buffer_.size())
        if (!Fill()) return true;
    return false;
}

QString Cp932LineReader::Decode(qsizetype end) {
    // Decoded into a buffer kept between lines, then copied once at its exact
    // length: a journal of a million rows keeps every line.
    const QByteArrayView bytes(buffer_.constData() + pos_, end - pos_);
    if (scratch_.size() < static_cast<std::size_t>(bytes.size())) scratch_.resize(bytes.size());
    const qsizetype length = DecodeCp932(bytes, scratch_.data());
    return QString(reinterpret_cast<const QChar*>(scratch_.data()), length);
}

bool Cp932LineReader::StopTooLong() {
    lineTooLong_ = true;
    deviceDone_ = true;
    buffer_ = QByteArray();
    pos_ = 0;
    return false;
}

bool Cp932LineReader::ReadLine(QString& line) {
    if (lineTooLong_ || AtEnd()) return false;
    qsizetype scanned = pos_;
    for (;;) {
        const char* data = buffer_.constData();
        const qsizetype size = buffer_.size();
        qsizetype end = scanned;
        while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
        if (end < size) {
            if (end - pos_ > maxLineBytes_) return StopTooLong();
            // A CR at the very end of the buffer may be followed by LF in the next chunk.
            if (data[end] == '\r' && end + 1 >= size && !deviceDone_) {
                // Fill moves the unread bytes to the front: find the CR again there.
                const qsizetype offset = end - pos_;
                const bool more = Fill();
                end = pos_ + offset;
                if (more) {
                    scanned = end;
                    continue;
                }
            }
            line = Decode(end);
            qsizetype next = end + 1;
            if (buffer_[end] == '\r' && next < buffer_.size() && buffer_[next] == '\n') ++next;
            pos_ = next;
            ++lineNumber_;
            return true;
        }
        // No line end yet: give up before the buffer outgrows the limit.
        if (size - pos_ > maxLineBytes_) return StopTooLong();
        const qsizetype offset = size - pos_;
        if (!Fill()) {
            line = Decode(buffer_.size());
            pos_ = buffer_.size();
            ++lineNumber_;
            return true;
        }
        scanned = pos_ + offset;
    }
}

QStringList SplitLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\n' && text[end] != u'\r') ++end;
        lines.append(text.mid(start, end - start).toString());
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n') ++end;
        start = end + 1;
    }
    return lines;
}

}  // namespace tovmira
