#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "assets/asset.h"
#include "assets/fiscal_period.h"
#include "books/business_type.h"

namespace tovmira::assets {

// One asset's figures for one fiscal year, as the columns of the depreciation
// schedule show them. Amounts are whole yen.
struct YearFigures {
    bool inSchedule = false;               // in use at some time of the year and not gone before it
    Method method = Method::StraightLine;  // the method the figures follow
    std::int64_t opening = 0;  // book value at the start (the cost when put to use this year)
    std::int64_t base = 0;     // 償却の基礎になる金額
    QString rate;    // 償却率 or 改定償却率 as printed ("0.250", "1/3"); empty for none
    int months = 0;  // months depreciated this year (本年中の償却期間)
    int monthsOfYear = 12;      // the year's months, the denominator
    std::int64_t ordinary = 0;  // 普通償却費
    std::int64_t special = 0;   // 特別償却費 (none is computed)
    std::int64_t total = 0;     // 償却費合計
    int businessPercent = 100;
    std::int64_t expensed = 0;  // 必要経費算入額 (the business share of the total)
    std::int64_t closing = 0;   // book value at the end, 0 after a disposal this year
    std::optional<std::int64_t> revisedBase;  // 改定取得価額 after this year
    bool disposed = false;                    // sold or scrapped this year
    std::int64_t disposedBookValue = 0;       // the book value the disposal takes off
    QStringList remarks;                      // 摘要
};

struct YearContext {
    FiscalPeriod period;
    BusinessType type = kIndividual;
    // Whether an immediate write-off asset of this year is within the rule and its
    // annual total; the schedule decides it for the whole register.
    bool writeOffAllowed = false;
};

// The figures of one asset for the year, from its book value at the start of the
// year (ignored when the asset is put to use in the year) and its revised base.
// Warnings about the asset (a method the law does not let it use, a life outside
// the tables) are appended to warnings.
YearFigures ComputeYear(const Asset& asset, std::int64_t opening,
                        std::optional<std::int64_t> revisedBase, const YearContext& context,
                        QStringList* warnings);

// The method an asset is depreciated by when its own one cannot be used (an
// immediate write-off outside the rule, a small item over its limit): the method
// the law sets when none was chosen (所得税法施行令第125条 定額法 for an individual,
// 法人税法施行令第53条 定率法 for a corporation), or their old forms for an asset
// acquired before 2007-04-01.
Method DefaultMethod(BusinessType type, const QDate& acquired);

// The rate texts of the schedule: thousandths as "0.250".
QString RateText(int thousandths);

}  // namespace tovmira::assets
