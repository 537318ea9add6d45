#pragma once

#include <QString>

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

// The name of a business type in messages: "法人事業", "個人事業", "団体（非営利）".
inline QString BusinessTypeName(BusinessType type) {
    switch (type) {
        case kCorporate:
            return QStringLiteral("法人事業");
        case kIndividual:
            return QStringLiteral("個人事業");
        default:
            return QStringLiteral("団体（非営利）");
    }
}

}  // namespace tovmira
