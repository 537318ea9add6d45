#pragma once

namespace tovmira {

// 0 corporate, 1 individual, 2 non-profit; -1 only while the choice is open.
using BusinessType = int;
inline constexpr BusinessType kCorporate = 0;
inline constexpr BusinessType kIndividual = 1;
inline constexpr BusinessType kNonProfit = 2;
inline constexpr BusinessType kNoBusinessType = -1;

inline bool IsBusinessType(int value) {
    return value >= kCorporate && value <= kNonProfit;
}

}  // namespace tovmira
