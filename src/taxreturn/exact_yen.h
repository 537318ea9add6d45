#pragma once

#include <cstdint>
#include <limits>

namespace tovmira::taxreturn {

// Money arithmetic of the return, exact in integers: a fraction such as 7.8/110 is
// applied as 78/1100, the product taken in 128 bits so that no total can overflow
// on the way, and the quotient cut toward zero (the return truncates every figure).
__extension__ using Wide = __int128;

inline std::int64_t Saturate(Wide value) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (value > kMax) return kMax;
    if (value < kMin) return kMin;
    return static_cast<std::int64_t>(value);
}

// value × numerator / denominator, truncated toward zero; 0 for a zero denominator.
inline std::int64_t MulDiv(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) return 0;
    return Saturate(Wide(value) * numerator / denominator);
}

// An amount cut toward zero to a whole number of units (1000 yen, 100 yen).
inline std::int64_t TruncateTo(std::int64_t yen, std::int64_t unit) {
    return yen / unit * unit;
}

}  // namespace tovmira::taxreturn
