#include "books/fixed4.h"

#include <limits>

#include "platform/numeric_value.h"

namespace tovmira {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMax : kMin;
    return r;
}

}  // namespace

Fixed4 Fixed4::FromText(QStringView text) {
    // Fast path for what rows hold: blanks, an optional minus, at most 14 plain
    // digits, at most four decimals, and nothing after them.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == QChar(0x3000))) ++i;
    bool negative = false;
    if (i < n && text[i] == u'-') {
        negative = true;
        ++i;
    }
    std::int64_t units = 0;
    int digits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9' && digits < 14) {
        units = units * 10 + (text[i].unicode() - u'0');
        ++i;
        ++digits;
    }
    int decimals = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9' && decimals < 4) {
            units = units * 10 + (text[i].unicode() - u'0');
            ++i;
            ++decimals;
        }
    }
    if (i == n && digits > 0) {
        for (int d = decimals; d < 4; ++d) units *= 10;
        return FromUnits(negative ? -units : units);
    }
    return FromScanned(ScanNumber(text));
}

Fixed4 Fixed4::FromScanned(const ScannedNumber& n) {
    // The magnitude is built unsigned so that the negative limit, one larger than
    // the positive, is exact too; anything past the limits saturates.
    const std::uint64_t limit = n.negative ? std::uint64_t(kMax) + 1 : std::uint64_t(kMax);
    const Fixed4 saturated = FromUnits(n.negative ? kMin : kMax);
    std::uint64_t units = 0;
    const auto appendDigit = [&units, limit](int digit) {
        return !__builtin_mul_overflow(units, 10u, &units) &&
               !__builtin_add_overflow(units, std::uint64_t(digit), &units) && units <= limit;
    };
    for (char c : n.integerDigits)
        if (!appendDigit(c - '0')) return saturated;
    const std::string& fraction = n.fractionDigits;
    for (std::size_t i = 0; i < 4; ++i)
        if (!appendDigit(i < fraction.size() ? fraction[i] - '0' : 0)) return saturated;
    if (fraction.size() > 4) {
        const int next = fraction[4] - '0';
        bool beyondHalf = false;
        for (std::size_t i = 5; i < fraction.size(); ++i)
            if (fraction[i] != '0') beyondHalf = true;
        if (next > 5 || (next == 5 && (beyondHalf || units % 2 == 1))) {
            if (units == limit) return saturated;
            ++units;
        }
    }
    if (!n.negative) return FromUnits(std::int64_t(units));
    return FromUnits(units == limit ? kMin : -std::int64_t(units));
}

QString Fixed4::ToText() const {
    if (units_ == 0) return QStringLiteral("0");
    // Work with the unsigned magnitude so that the minimum count has one too, and
    // write the digits backwards into one buffer: one allocation per text.
    const bool negative = units_ < 0;
    std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(units_) : units_;
    char16_t buffer[32];
    char16_t* end = buffer + 32;
    char16_t* p = end;
    std::uint64_t fraction = magnitude % kScale;
    magnitude /= kScale;
    if (fraction != 0) {
        int width = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --width;
        }
        for (int i = 0; i < width; ++i) {
            *--p = char16_t(u'0' + fraction % 10);
            fraction /= 10;
        }
        *--p = u'.';
    }
    do {
        *--p = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

Fixed4& Fixed4::operator+=(Fixed4 other) {
    units_ = SaturatingAdd(units_, other.units_);
    return *this;
}

Fixed4& Fixed4::operator-=(Fixed4 other) {
    if (other.units_ == kMin) {
        units_ = SaturatingAdd(SaturatingAdd(units_, kMax), 1);
    } else {
        units_ = SaturatingAdd(units_, -other.units_);
    }
    return *this;
}

}  // namespace tovmira
