#pragma once

#include <array>

#include "books/fixed4.h"

namespace tovmira::statements {

// The sales and purchases of the period month by month, for page 2 of the
// individual forms (月別売上（収入）金額及び仕入金額): net sales of slots 40-49
// without 家事消費 (slot 43, a line of its own on the form), and net purchases of
// slots 51-58. Months are calendar months, 1月 first.
struct MonthlySalesAndPurchases {
    std::array<Fixed4, 12> sales{};
    std::array<Fixed4, 12> purchases{};
};

inline constexpr int kHomeUseSlot = 43;  // 家事消費 of the individual chart

}  // namespace tovmira::statements
