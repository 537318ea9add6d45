#include "assets/schedule.h"

#include <algorithm>
#include <numeric>

#include "assets/write_off_rules.h"

namespace tovmira::assets {

namespace {

QString Named(const Asset& asset) {
    return asset.name.isEmpty() ? QStringLiteral("（名称なし）") : asset.name;
}

QDate InUse(const Asset& asset) {
    return asset.inUse.isValid() ? asset.inUse : asset.acquired;
}

// Why an immediate write-off asset put to use in the period cannot be written off
// whatever the annual total; empty when it can.
QString WriteOffRefusal(const Asset& asset, bool blueReturn) {
    if (!blueReturn) return QStringLiteral("青色申告者に限られる");
    const std::optional<WriteOffRule> rule = WriteOffRuleFor(asset.acquired);
    if (!rule) return QStringLiteral("取得日が適用期間外である");
    if (asset.cost >= rule->costBelow)
        return QStringLiteral("取得価額%1円未満の資産に限られる").arg(rule->costBelow);
    return {};
}

// Which assets of the register get the write-off this year, index for index.
std::vector<bool> WriteOffsAllowed(const AssetRegister& assets, BusinessType type,
                                   const FiscalPeriod& period, QStringList& warnings) {
    std::vector<bool> allowed(assets.assets.size(), false);
    std::vector<std::size_t> order(assets.assets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return InUse(assets.assets[a]) < InUse(assets.assets[b]);
    });
    const std::int64_t cap = WriteOffAnnualCap(type, MonthsOf(period));
    std::int64_t used = 0;
    for (const std::size_t index : order) {
        const Asset& asset = assets.assets[index];
        const QDate inUse = InUse(asset);
        if (asset.method != Method::ImmediateWriteOff || inUse < period.first ||
            inUse > period.last)
            continue;
        if (asset.cost < kSmallItemBelow) continue;  // a small item, outside the rule
        QString refusal = WriteOffRefusal(asset, assets.blueReturn);
        // "取得価額の合計額が300万円に達するまで": an asset that would pass the total
        // is left out whole.
        if (refusal.isEmpty() && used + asset.cost > cap)
            refusal = QStringLiteral("年間の合計額が%1円を超える").arg(cap);
        if (!refusal.isEmpty()) {
            warnings << Named(asset) +
                            QStringLiteral(
                                ": 中小企業者等の少額減価償却資産の特例は%1ため、%2で計算しました")
                                .arg(refusal, MethodName(DefaultMethod(type, asset.acquired)));
            continue;
        }
        used += asset.cost;
        allowed[index] = true;
    }
    return allowed;
}

struct Carried {
    std::int64_t book = 0;
    std::optional<std::int64_t> revisedBase;
};

// The book value at the start of the period of an asset put to use before it that
// has no register value: its years followed from the first by the law's rules.
Carried FollowFromStart(const Asset& asset, BusinessType type, const FiscalPeriod& period,
                        bool blueReturn) {
    Carried carried{asset.cost, std::nullopt};
    const int firstMonth = period.first.month();
    const QDate inUse = InUse(asset);
    int year = inUse.month() >= firstMonth ? inUse.year() : inUse.year() - 1;
    for (FiscalPeriod past = PeriodOfYear(year, firstMonth); past.first < period.first;
         past = PeriodOfYear(++year, firstMonth)) {
        YearContext context{past, type, false};
        context.writeOffAllowed = asset.method == Method::ImmediateWriteOff &&
                                  WriteOffRefusal(asset, blueReturn).isEmpty();
        const YearFigures figures =
            ComputeYear(asset, carried.book, carried.revisedBase, context, nullptr);
        if (!figures.inSchedule) continue;
        carried.book = figures.closing;
        carried.revisedBase = figures.revisedBase;
        // A whole year without depreciation: the asset is at its last value, and
        // every later year would leave it there.
        if (figures.total == 0 && figures.months == figures.monthsOfYear) break;
    }
    return carried;
}

}  // namespace

Schedule ComputeSchedule(const AssetRegister& assets, BusinessType type,
                         const FiscalPeriod& period) {
    Schedule schedule;
    schedule.period = period;
    schedule.type = type;
    if (!period.first.isValid() || !period.last.isValid() || period.last < period.first)
        return schedule;
    const std::vector<bool> writeOffs = WriteOffsAllowed(assets, type, period, schedule.warnings);
    schedule.rows.reserve(assets.assets.size());
    for (std::size_t i = 0; i < assets.assets.size(); ++i) {
        const Asset& asset = assets.assets[i];
        Carried start{asset.opening.value_or(asset.cost), asset.revisedBase};
        const QDate inUse = InUse(asset);
        if (!asset.opening && inUse.isValid() && inUse < period.first) {
            start = FollowFromStart(asset, type, period, assets.blueReturn);
            schedule.warnings << Named(asset) +
                                     QStringLiteral(
                                         ": 期首帳簿価額がないため、取得価額から計算しました");
        }
        YearFigures figures = ComputeYear(asset, start.book, start.revisedBase,
                                          {period, type, writeOffs[i]}, &schedule.warnings);
        if (!figures.inSchedule) continue;
        schedule.rows.push_back({asset, std::move(figures)});
    }
    return schedule;
}

}  // namespace tovmira::assets
