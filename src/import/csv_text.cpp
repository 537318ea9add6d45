#include "import/csv_text.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "platform/text.h"

namespace tovmira {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

bool HasNonAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

QString TextEncodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Cp932:
            return QStringLiteral("CP932");
        case TextEncoding::Utf8:
            return QStringLiteral("UTF-8");
        case TextEncoding::Automatic:
            break;
    }
    return QStringLiteral("自動");
}

namespace {

// The length of the UTF-8 sequence at p[i] (n bytes in all); 0 when none starts there.
int Utf8SequenceAt(const unsigned char* p, qsizetype i, qsizetype n) {
    const unsigned char c = p[i];
    if (c < 0x80) return 1;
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
        return 0;
    }
    if (i + length > n) return 0;
    for (int k = 1; k < length; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) return 0;
        value = (value << 6) | (p[i + k] & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
    return length;
}

// Whether bytes that are not UTF-8 throughout still look like UTF-8 text with a
// few damaged spots: Japanese in UTF-8 is sequences of three bytes, which CP932
// text forms only by chance, while nearly every CP932 character breaks UTF-8.
bool LooksLikeDamagedUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype threeByte = 0;
    qsizetype broken = 0;
    for (qsizetype i = 0; i < n;) {
        const int length = Utf8SequenceAt(p, i, n);
        if (length == 0) {
            ++broken;
            ++i;
            continue;
        }
        if (length >= 3) ++threeByte;
        i += length;
    }
    return threeByte >= 3 * broken;
}

}  // namespace

qsizetype FirstNonUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const int length = Utf8SequenceAt(p, i, n);
        if (length == 0) return i;
        i += length;
    }
    return -1;
}

ImportedText::ImportedText(QByteArray bytes, TextEncoding encoding)
    : bytes_(std::move(bytes)), encoding_(encoding) {
    const bool marked = bytes_.startsWith(kUtf8Mark);
    if (encoding_ == TextEncoding::Automatic) {
        const qsizetype badUtf8 = marked ? -1 : FirstNonUtf8(bytes_);
        if (marked || (badUtf8 < 0 && HasNonAscii(bytes_))) {
            encoding_ = TextEncoding::Utf8;
        } else if (badUtf8 < 0) {
            encoding_ = TextEncoding::Cp932;  // ASCII only: either reads it alike
        } else if (LooksLikeDamagedUtf8(bytes_)) {
            encoding_ = TextEncoding::Utf8;
            problem_ = QStringLiteral(
                           "UTF-8 のファイルに UTF-8 として読めないバイト列があります"
                           "（%1行目）")
                           .arg(LineOfOffset(badUtf8));
        } else if (const qsizetype badCp932 = FirstNonCp932Line(); badCp932 > 0) {
            encoding_ = TextEncoding::Cp932;
            problem_ = QStringLiteral(
                           "UTF-8 としても CP932 としても読めないファイルです（UTF-8 では "
                           "%1行目、CP932 では %2行目から読めません）")
                           .arg(LineOfOffset(badUtf8))
                           .arg(badCp932);
        } else {
            encoding_ = TextEncoding::Cp932;
        }
    }
    if (marked && encoding_ == TextEncoding::Utf8) start_ = pos_ = kUtf8Mark.size();
}

void ImportedText::LineAt(qsizetype from, qsizetype& end, qsizetype& next) const {
    const qsizetype n = bytes_.size();
    const char* data = bytes_.constData();
    end = from;
    while (end < n && data[end] != '\r' && data[end] != '\n') ++end;
    next = end;
    if (next < n && data[next] == '\r') ++next;
    if (next < n && data[next] == '\n') ++next;
}

qsizetype ImportedText::LineOfOffset(qsizetype offset) const {
    qsizetype number = 0;
    for (qsizetype from = start_; from < bytes_.size();) {
        ++number;
        qsizetype end = 0;
        qsizetype next = 0;
        LineAt(from, end, next);
        if (offset < next) break;
        from = next;
    }
    return number;
}

qsizetype ImportedText::FirstNonCp932Line() const {
    std::vector<char16_t> decoded;
    qsizetype number = 0;
    for (qsizetype from = start_; from < bytes_.size();) {
        ++number;
        qsizetype end = 0;
        qsizetype next = 0;
        LineAt(from, end, next);
        // A line too long to read is refused whatever its encoding.
        if (end - from <= kLongestImportLine) {
            decoded.resize(static_cast<size_t>(end - from));
            const qsizetype units =
                DecodeCp932(QByteArrayView(bytes_.constData() + from, end - from), decoded.data());
            if (std::find(decoded.begin(), decoded.begin() + units, u'\uFFFD') !=
                decoded.begin() + units)
                return number;
        }
        from = next;
    }
    return 0;
}

bool ImportedText::NextLine(QString& line, LineProblem& problem) {
    const qsizetype n = bytes_.size();
    if (!problem_.isEmpty() || pos_ >= n) return false;
    qsizetype end = 0;
    qsizetype next = 0;
    LineAt(pos_, end, next);
    const QByteArrayView bytes(bytes_.constData() + pos_, end - pos_);
    problem = LineProblem::None;
    line.clear();
    if (bytes.size() > kLongestImportLine) {
        problem = LineProblem::TooLong;
    } else if (encoding_ == TextEncoding::Utf8) {
        line = QString::fromUtf8(bytes);
        if (!IsUtf8(bytes)) problem = LineProblem::InvalidBytes;
    } else {
        line = DecodeCp932(bytes);
        // The decoder puts U+FFFD where the bytes have no character; CP932 has no
        // code for that character itself.
        if (line.contains(QChar(0xFFFD))) problem = LineProblem::InvalidBytes;
    }
    pos_ = next;
    ++lineNumber_;
    return true;
}

qsizetype ImportedText::MostCommonFieldCount(qsizetype skipLines) const {
    std::map<qsizetype, qsizetype> tally;  // field count -> lines
    const char* data = bytes_.constData();
    qsizetype number = 0;
    for (qsizetype from = start_; from < bytes_.size();) {
        qsizetype end = 0;
        qsizetype next = 0;
        LineAt(from, end, next);
        const qsizetype lineStart = from;
        from = next;
        if (++number <= skipLines || end - lineStart > kLongestImportLine) continue;
        // The fields as SplitCsvLine finds them; commas and quotes are single bytes
        // in both encodings and never part of a character of two.
        qsizetype field = 0;
        qsizetype filled = 0;
        bool inQuotes = false;
        bool fieldStart = true;
        for (qsizetype i = lineStart; i < end; ++i) {
            const char c = data[i];
            if (inQuotes) {
                if (c == '"') {
                    if (i + 1 < end && data[i + 1] == '"') {
                        filled = field + 1;
                        ++i;
                    } else {
                        inQuotes = false;
                    }
                } else if (c != ' ' && c != '\t') {
                    filled = field + 1;
                }
            } else if (c == ',') {
                ++field;
                fieldStart = true;
                continue;
            } else if (c == '"' && fieldStart) {
                inQuotes = true;
            } else if (c != ' ' && c != '\t') {
                filled = field + 1;
            }
            fieldStart = false;
        }
        if (filled > 0) ++tally[filled];
    }
    qsizetype best = 0;
    qsizetype bestLines = 0;
    // The smaller count wins a tie: a line is refused for fields beyond it.
    for (const auto& [count, lines] : tally)
        if (lines > bestLines) {
            best = count;
            bestLines = lines;
        }
    return best;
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

namespace tovmira {

qsizetype FilledFieldCount(const QStringList& fields) {
    qsizetype count = fields.size();
    while (count > 0 && Trimmed(fields[count - 1]).isEmpty()) --count;
    return count;
}

}  // namespace tovmira
