#include "assets/write_off_rules.h"

#include <array>

namespace tovmira::assets {

namespace {

// The rule by date of acquisition.
// - From 2006-04-01: under 300,000 yen (租税特別措置法第28条の2第1項・第67条の5第1項
//   as in force until 2026-03-31).
// - From 2026-04-01 to 2029-03-31: under 400,000 yen, by the FY2026 (令和8年度) reform.
//   The enacted amending text was not at hand; the limit, the first day and the
//   extended end date follow the reform outline of 2025-12-26 and published
//   summaries of the enacted reform (secondary sources). Should the enacted text
//   differ, this one entry is the place to change.
const std::array<WriteOffRule, 2> kRules = {{
    {QDate(2006, 4, 1), QDate(2026, 3, 31), 300000},
    {QDate(2026, 4, 1), QDate(2029, 3, 31), 400000},
}};

constexpr std::int64_t kAnnualCap = 3000000;

}  // namespace

std::optional<WriteOffRule> WriteOffRuleFor(const QDate& acquired) {
    for (const WriteOffRule& rule : kRules)
        if (acquired >= rule.acquiredFrom && acquired <= rule.acquiredTo) return rule;
    return std::nullopt;
}

std::int64_t WriteOffAnnualCap(BusinessType type, int monthsOfYear) {
    if (type == kIndividual || monthsOfYear >= 12 || monthsOfYear <= 0) return kAnnualCap;
    return kAnnualCap * monthsOfYear / 12;
}

}  // namespace tovmira::assets
