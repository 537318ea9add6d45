#include "assets/register_carry.h"

#include <unordered_map>

#include "assets/schedule.h"

namespace tovmira::assets {

namespace {

// A register is not carried further than this in one call.
constexpr int kMaxYearsCarried = 200;

}  // namespace

FiscalPeriod PeriodOf(const AssetRegister& assets) {
    return PeriodOfYear(assets.year, assets.firstMonth);
}

AssetRegister CarryRegister(const AssetRegister& assets, BusinessType type) {
    const FiscalPeriod period = PeriodOf(assets);
    const Schedule schedule = ComputeSchedule(assets, type, period);
    std::unordered_map<int, const YearFigures*> figuresOf;
    for (const ScheduleRow& row : schedule.rows) figuresOf[row.asset.id] = &row.figures;

    AssetRegister next;
    next.year = period.last.addDays(1).year();
    next.firstMonth = assets.firstMonth;
    next.blueReturn = assets.blueReturn;
    for (const Asset& asset : assets.assets) {
        const auto found = figuresOf.find(asset.id);
        if (found == figuresOf.end()) {
            // Not in the year's schedule: not yet in use (it goes on), or gone before
            // the year began (it does not).
            const bool gone = asset.disposal && asset.disposal->date < period.first;
            if (!gone) next.assets.push_back(asset);
            continue;
        }
        const YearFigures& figures = *found->second;
        if (figures.disposed || figures.closing <= 0) continue;
        Asset carried = asset;
        carried.opening = figures.closing;
        carried.revisedBase = figures.revisedBase;
        next.assets.push_back(std::move(carried));
    }
    return next;
}

AssetRegister RegisterForYear(const AssetRegister& assets, BusinessType type, int year,
                              QString* problem) {
    AssetRegister current = assets;
    if (current.year == 0) {
        current.year = year;
        return current;
    }
    if (year < current.year || year - current.year > kMaxYearsCarried) {
        if (problem) *problem = QStringLiteral("固定資産台帳は%1年度のものです").arg(current.year);
        return current;
    }
    while (current.year < year) current = CarryRegister(current, type);
    return current;
}

}  // namespace tovmira::assets
