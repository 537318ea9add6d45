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
    const ScannedNumber n = ScanNumber(text);
    // 18 integer digits overflow the count; anything that long saturates.
    if (n.integerDigits.size() > 14) return FromUnits(n.negative ? kMin : kMax);
    std::int64_t units = 0;
    for (char c : n.integerDigits) units = units * 10 + (c - '0');
    const std::string& fraction = n.fractionDigits;
    for (std::size_t i = 0; i < 4; ++i) {
        units *= 10;
        if (i < fraction.size()) units += fraction[i] - '0';
    }
    if (fraction.size() > 4) {
        const int next = fraction[4] - '0';
        bool beyondHalf = false;
        for (std::size_t i = 5; i < fraction.size(); ++i)
            if (fraction[i] != '0') beyondHalf = true;
        if (next > 5 || (next == 5 && (beyondHalf || units % 2 == 1))) ++units;
    }
    return FromUnits(n.negative ? -units : units);
}

QString Fixed4::ToText() const {
    if (units_ == 0) return QStringLiteral("0");
    // Work with the unsigned magnitude so that the minimum count has one too.
    const bool negative = units_ < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(units_) : units_;
    QString text = QString::number(magnitude / kScale);
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0')) digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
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
