#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "platform/numeric_value.h"

namespace tovmira {

// An amount as a signed count of ten-thousandths. Sums saturate at the limits of
// the count instead of wrapping, so a damaged file cannot turn a total negative.
class Fixed4 {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Fixed4() = default;
    static constexpr Fixed4 FromUnits(std::int64_t units) {
        Fixed4 f;
        f.units_ = units;
        return f;
    }
    // The numeric value of a text, rounded half to even at four decimals.
    static Fixed4 FromText(QStringView text);

    constexpr std::int64_t Units() const { return units_; }
    // Plain decimal text: minus sign, digits, fraction only when non-zero, "0".
    QString ToText() const;

    Fixed4& operator+=(Fixed4 other);
    Fixed4& operator-=(Fixed4 other);
    friend Fixed4 operator+(Fixed4 a, Fixed4 b) { return a += b; }
    friend Fixed4 operator-(Fixed4 a, Fixed4 b) { return a -= b; }
    friend constexpr bool operator==(Fixed4 a, Fixed4 b) = default;
    friend constexpr auto operator<=>(Fixed4 a, Fixed4 b) = default;

private:
    static Fixed4 FromScanned(const ScannedNumber& number);

    std::int64_t units_ = 0;
};

}  // namespace tovmira
