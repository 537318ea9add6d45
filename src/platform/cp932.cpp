#include "platform/cp932.h"

#include <cstdint>

namespace tovmira {
namespace {

#include "platform/cp932_table.inc"

constexpr char16_t kReplacement = 0xFFFD;
// A unit without a code is written as the full-width question mark: two bytes like the
// full-width text around it, so a fixed-width row keeps its width.
constexpr QChar kSubstitute = QChar(0xFF1F);
constexpr std::uint16_t kSubstituteCode = 0x8148;

// Bytes that may follow a lead byte. Any other byte is left for the next character, so
// a broken pair never takes a line end or other ASCII with it.
constexpr bool IsTrailByte(std::uint8_t b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// 0 when the unit has no code; ASCII is handled before this is asked.
inline std::uint16_t CodeOf(char16_t c) {
    return kEncodePages[kEncodePageIndex[c >> 8]][c & 0xFF];
}

}  // namespace

QString DecodeCp932(QByteArrayView bytes) {
    if (bytes.isEmpty()) return QString();
    // Every character takes at least one byte, so the byte count bounds the length.
    QString text;
    text.resize(bytes.size());
    text.truncate(DecodeCp932(bytes, reinterpret_cast<char16_t*>(text.data())));
    return text;
}

qsizetype DecodeCp932(QByteArrayView bytes, char16_t* out) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const qsizetype size = bytes.size();
    char16_t* const begin = out;

    qsizetype i = 0;
    while (i < size) {
        const std::uint8_t b = in[i];
        if (b < 0x80) {
            *out++ = b;
            ++i;
            continue;
        }
        const std::uint8_t row = kLeadRow[b];
        if (row == kNotLead) {
            *out++ = kSingleByte[b];
            ++i;
            continue;
        }
        if (i + 1 == size) {
            *out++ = kReplacement;
            break;
        }
        const std::uint8_t trail = in[i + 1];
        const char16_t c = kDoubleByte[row][trail];
        *out++ = c;
        // Decoded pairs always have a valid trail byte; an unmapped pair with a valid
        // trail byte is one unit, otherwise only the lead byte is used up.
        i += (c != kReplacement || IsTrailByte(trail)) ? 2 : 1;
    }
    return out - begin;
}

qsizetype EncodeCp932(QStringView text, QByteArray& out) {
    if (text.isEmpty()) return 0;
    const qsizetype start = out.size();
    // At most two bytes per unit; write into place and cut back afterwards.
    out.resize(start + 2 * text.size());
    auto* dst = reinterpret_cast<std::uint8_t*>(out.data()) + start;
    const std::uint8_t* const begin = dst;

    qsizetype replaced = 0;
    const auto* src = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = src + text.size();
    for (; src != end; ++src) {
        const char16_t c = *src;
        if (c < 0x80) {
            *dst++ = static_cast<std::uint8_t>(c);
            continue;
        }
        std::uint16_t code = CodeOf(c);
        if (code == 0) {
            code = kSubstituteCode;
            ++replaced;
        }
        if (code < 0x100) {
            *dst++ = static_cast<std::uint8_t>(code);
        } else {
            *dst++ = static_cast<std::uint8_t>(code >> 8);
            *dst++ = static_cast<std::uint8_t>(code & 0xFF);
        }
    }
    out.truncate(start + (dst - begin));
    return replaced;
}

QByteArray EncodeCp932(QStringView text, qsizetype* replaced) {
    QByteArray out;
    const qsizetype count = EncodeCp932(text, out);
    if (replaced != nullptr) *replaced = count;
    return out;
}

bool IsCp932Encodable(QChar c) {
    return c.unicode() < 0x80 || CodeOf(c.unicode()) != 0;
}

qsizetype ReplaceUnencodable(QString& text) {
    qsizetype replaced = 0;
    // Reads through constData so text that needs no replacement is never detached.
    const QChar* data = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsCp932Encodable(data[i])) continue;
        text[i] = kSubstitute;
        data = text.constData();
        ++replaced;
    }
    return replaced;
}

}  // namespace tovmira
