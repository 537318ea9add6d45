#include "assets/register_carry.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "assets/schedule.h"

namespace tovmira::assets {

namespace {

// A register is not carried further than this in one call.
constexpr int kMaxYearsCarried = 200;

QString Named(const Asset& asset) {
    return asset.name.isEmpty() ? QStringLiteral("（名称なし）") : asset.name;
}

// The asset without what the carry computes: its id and its book values at the
// start of the year (the opening value and the revised base).
Asset WithoutBookValues(Asset asset) {
    asset.id = 0;
    asset.opening.reset();
    asset.revisedBase.reset();
    return asset;
}

// Whether the next year's entry of a carried asset differs from what the closed
// year carries in more than the book values. A disposal the closed year cannot
// know of, entered in the next year for the next year, is no difference.
bool EnteredOtherwise(const Asset& next, const Asset& carried) {
    Asset own = WithoutBookValues(next);
    if (!carried.disposal) own.disposal.reset();
    return own != WithoutBookValues(carried);
}

// Whether a next year's asset is a closed year's asset that the carry took over.
// The carry keeps an asset's id, but after the first carry each year hands out new
// ids from its own register (NextAssetId), so one id can name a shelf entered in
// the next year and a computer entered late in the closed year. The same id is
// taken as the same asset only when the name or the date of acquisition agrees as
// well: a correction of one of them keeps the asset, and two assets entered apart
// seldom share an id and either. (An asset both renamed and redated in the next
// year is taken as its own, and the closed year's goes in beside it: two lines the
// user sees, nothing lost.)
bool CarriedUnderId(const Asset& next, const Asset& closed) {
    return next.id == closed.id && (next.name == closed.name || next.acquired == closed.acquired);
}

// Whether a next year's asset is a closed year's one that an earlier repeat added
// under a new id because its own was taken: the same in everything but the id, the
// book values and a disposal.
bool CarriedUnderNewId(const Asset& next, const Asset& closed) {
    Asset a = WithoutBookValues(next);
    Asset b = WithoutBookValues(closed);
    a.disposal.reset();
    b.disposal.reset();
    return a == b;
}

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

RegisterUpdate UpdateCarriedRegister(const AssetRegister& closed, const AssetRegister& next,
                                     BusinessType type) {
    const AssetRegister carried = CarryRegister(closed, type);
    RegisterUpdate update;
    if (next.year != 0 && next.year != carried.year) {
        update.error =
            QStringLiteral("次年度の固定資産台帳は%1年度のもので、%2年度のものではありません")
                .arg(next.year)
                .arg(carried.year);
        return update;
    }
    update.ok = true;
    update.assets.year = carried.year;
    update.assets.firstMonth = next.year != 0 ? next.firstMonth : carried.firstMonth;
    update.assets.blueReturn = next.blueReturn;
    update.assets.postings = next.postings;

    // The closed year's asset of each of the next year's (none for its own assets).
    std::vector<std::optional<std::size_t>> closedOf(next.assets.size());
    std::vector<bool> taken(closed.assets.size(), false);
    for (std::size_t n = 0; n < next.assets.size(); ++n)
        for (std::size_t c = 0; c < closed.assets.size(); ++c)
            if (!taken[c] && CarriedUnderId(next.assets[n], closed.assets[c])) {
                closedOf[n] = c;
                taken[c] = true;
                break;
            }
    for (std::size_t n = 0; n < next.assets.size(); ++n)
        for (std::size_t c = 0; c < closed.assets.size() && !closedOf[n]; ++c)
            if (!taken[c] && CarriedUnderNewId(next.assets[n], closed.assets[c])) {
                closedOf[n] = c;
                taken[c] = true;
            }

    std::unordered_map<int, const Asset*> carriedById;
    for (const Asset& asset : carried.assets) carriedById[asset.id] = &asset;
    for (std::size_t n = 0; n < next.assets.size(); ++n) {
        const Asset& own = next.assets[n];
        if (!closedOf[n]) {
            update.assets.assets.push_back(own);
            continue;
        }
        const auto found = carriedById.find(closed.assets[*closedOf[n]].id);
        if (found == carriedById.end()) {
            // Sold, scrapped or written off in the closed year: the first carry
            // leaves it out, and so does this one.
            update.removed << Named(own);
            continue;
        }
        const Asset& from = *found->second;
        // Whichever year changed a field since the first carry, the next year's
        // entry stays: the closed year decides the book values only.
        if (EnteredOtherwise(own, from)) update.keptAsEntered << Named(own);
        Asset updated = own;
        updated.opening = from.opening;
        updated.revisedBase = from.revisedBase;
        update.assets.assets.push_back(std::move(updated));
    }

    // What the closed year carries that the next year does not have yet.
    std::unordered_set<int> used;
    for (const Asset& asset : update.assets.assets) used.insert(asset.id);
    for (std::size_t c = 0; c < closed.assets.size(); ++c) {
        if (taken[c]) continue;
        const auto found = carriedById.find(closed.assets[c].id);
        if (found == carriedById.end()) continue;
        Asset added = *found->second;
        if (used.count(added.id)) added.id = NextAssetId(update.assets);
        used.insert(added.id);
        update.assets.assets.push_back(std::move(added));
    }
    return update;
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
