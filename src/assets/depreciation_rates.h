#pragma once

#include <QDate>
#include <optional>

namespace tovmira::assets {

// The statutory rates of one useful life. Rates are whole thousandths (0.250 is
// 250); the guarantee rate is in hundred-thousandths (0.06552 is 6552). A life
// whose table has no revised rate or guarantee rate (two years) holds 0 there.
struct RateRow {
    int rate = 0;           // 償却率
    int revisedRate = 0;    // 改定償却率
    int guaranteeRate = 0;  // 保証率
};

inline constexpr int kShortestLife = 2;
inline constexpr int kLongestLife = 50;

// 定額法 for assets acquired from 2007-04-01 (耐用年数省令 別表第八).
std::optional<int> StraightLineRate(int life);
// 定率法 for assets acquired from 2012-04-01: the 200 % rates (別表第十), and for
// assets acquired from 2007-04-01 to 2012-03-31 the 250 % rates (別表第九).
std::optional<RateRow> DecliningBalanceRates(int life, const QDate& acquired);
// 旧定額法 and 旧定率法 for assets acquired before 2007-04-01 (別表第七).
std::optional<int> OldStraightLineRate(int life);
std::optional<int> OldDecliningBalanceRate(int life);

// The first day of acquisition on which the methods of the 2007 reform apply, and
// the first day of the 200 % declining balance.
inline const QDate kReformedMethodsFrom(2007, 4, 1);
inline const QDate kDouble200From(2012, 4, 1);

}  // namespace tovmira::assets
