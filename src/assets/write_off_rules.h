#pragma once

#include <QDate>
#include <cstdint>
#include <optional>

#include "books/business_type.h"

namespace tovmira::assets {

// 中小企業者等の少額減価償却資産の取得価額の必要経費算入・損金算入の特例
// (租税特別措置法第28条の2 for individuals, 第67条の5 for corporations): a blue-return
// small business expenses at once an asset acquired within the rule's dates whose
// cost is under the rule's limit, up to an annual total.
struct WriteOffRule {
    QDate acquiredFrom;
    QDate acquiredTo;
    std::int64_t costBelow = 0;
};

// The rule that covers an asset acquired on that day; none outside every rule.
std::optional<WriteOffRule> WriteOffRuleFor(const QDate& acquired);

// The annual total: 3,000,000 yen; for a corporation's fiscal year shorter than
// twelve months, that amount times its months over twelve (第67条の5第1項, a part
// month counting as one by its second paragraph). An individual's year is never
// shortened by the statute (第28条の2第1項).
std::int64_t WriteOffAnnualCap(BusinessType type, int monthsOfYear);

// 少額の減価償却資産 (所得税法施行令第138条, 法人税法施行令第133条): under 100,000 yen.
inline constexpr std::int64_t kSmallItemBelow = 100000;
// 一括償却資産 (所得税法施行令第139条, 法人税法施行令第133条の2): under 200,000 yen.
inline constexpr std::int64_t kLumpSumBelow = 200000;

}  // namespace tovmira::assets
