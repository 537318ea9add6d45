#include "import/csv_text.h"

#include <utility>

#include "platform/cp932.h"

namespace tovmira {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

bool HasNonAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

bool IsUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t value = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            value = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            value = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            value = c & 0x07;
        } else {
            return false;
        }
        if (i + length > n) return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            value = (value << 6) | (p[i + k] & 0x3F);
        }
        const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

ImportedText::ImportedText(QByteArray bytes, TextEncoding encoding)
    : bytes_(std::move(bytes)), encoding_(encoding) {
    const bool marked = bytes_.startsWith(kUtf8Mark);
    if (encoding_ == TextEncoding::Automatic)
        encoding_ = marked || (HasNonAscii(bytes_) && IsUtf8(bytes_)) ? TextEncoding::Utf8
                                                                      : TextEncoding::Cp932;
    if (marked && encoding_ == TextEncoding::Utf8) pos_ = kUtf8Mark.size();
}

bool ImportedText::NextLine(QString& line, bool& invalidBytes) {
    const qsizetype n = bytes_.size();
    if (pos_ >= n) return false;
    const char* data = bytes_.constData();
    qsizetype end = pos_;
    while (end < n && data[end] != '\r' && data[end] != '\n') ++end;
    const QByteArrayView bytes(data + pos_, end - pos_);
    line = encoding_ == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : DecodeCp932(bytes);
    // Either decoder puts U+FFFD where the bytes have no character; no file this
    // program writes can hold that character itself (CP932 has no code for it).
    invalidBytes = line.contains(QChar(0xFFFD));
    pos_ = end;
    if (pos_ < n && data[pos_] == '\r') ++pos_;
    if (pos_ < n && data[pos_] == '\n') ++pos_;
    ++lineNumber_;
    return true;
}

CsvFields SplitCsvLine(QStringView line) {
    CsvFields result;
    QString field;
    bool inQuotes = false;
    bool quoted = false;
    bool closed = false;
    bool quotedComma = false;
    auto finish = [&] {
        if (quotedComma && result.quotedCommaField == 0)
            result.quotedCommaField = result.fields.size() + 1;
        result.fields.append(field);
        field.clear();
        quoted = closed = quotedComma = false;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < line.size() && line[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                    closed = true;
                }
            } else {
                if (c == u',') quotedComma = true;
                field += c;
            }
        } else if (c == u',') {
            finish();
        } else if (c == u'"' && field.isEmpty() && !quoted) {
            inQuotes = quoted = true;
        } else {
            if (closed) result.badQuotes = true;
            field += c;
        }
    }
    if (inQuotes) result.badQuotes = true;
    finish();
    return result;
}

}  // namespace tovmira
