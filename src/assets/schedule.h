#pragma once

#include <QStringList>
#include <vector>

#include "assets/asset.h"
#include "assets/fiscal_period.h"
#include "assets/year_depreciation.h"
#include "books/business_type.h"

namespace tovmira::assets {

struct ScheduleRow {
    Asset asset;
    YearFigures figures;
};

// The year's depreciation of a register: one row per asset in use during the year
// and still on the books at its start, in the register's order.
struct Schedule {
    FiscalPeriod period;
    BusinessType type = kIndividual;
    std::vector<ScheduleRow> rows;
    QStringList warnings;  // what the law says about the register's choices, per asset
};

// Computes the year. An asset's book value at the start of the year is its
// register value; an asset put to use before the year without one is followed
// from its first year by the law's rules (and a warning says so). The small-business
// write-off goes to the qualifying assets in the order they were put to use, as
// long as the annual total allows; the others follow the default method.
Schedule ComputeSchedule(const AssetRegister& assets, BusinessType type,
                         const FiscalPeriod& period);

}  // namespace tovmira::assets
