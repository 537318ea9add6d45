#include <benchmark/benchmark.h>

#include "assets/register_carry.h"
#include "assets/schedule.h"
#include "assets/schedule_csv.h"

namespace {

using namespace tovmira;
using namespace tovmira::assets;

// A register of 10,000 assets of every method, lives and ages mixed; half carry
// their opening value, the other half are followed from their first year.
AssetRegister TenThousandAssets() {
    AssetRegister assets;
    assets.year = 2025;
    const Method methods[] = {Method::StraightLine,    Method::DecliningBalance,
                              Method::OldStraightLine, Method::OldDecliningBalance,
                              Method::LumpSum,         Method::ImmediateWriteOff};
    for (int i = 0; i < 10000; ++i) {
        Asset asset;
        asset.id = i + 1;
        asset.name = QStringLiteral("資産%1").arg(i + 1);
        asset.method = methods[i % 6];
        const bool old =
            asset.method == Method::OldStraightLine || asset.method == Method::OldDecliningBalance;
        asset.acquired = old ? QDate(1990 + i % 17, 1 + i % 12, 1 + i % 28)
                             : QDate(2008 + i % 18, 1 + i % 12, 1 + i % 28);
        asset.inUse = asset.acquired;
        asset.cost = asset.method == Method::LumpSum             ? 100000 + i % 99999
                     : asset.method == Method::ImmediateWriteOff ? 100000 + i % 199999
                                                                 : 100000 + (i * 7919LL) % 9900000;
        asset.life = 2 + i % 49;
        asset.businessPercent = 50 + i % 51;
        if (i % 2 == 0 && asset.inUse.year() < 2025) asset.opening = asset.cost / 3;
        assets.assets.push_back(asset);
    }
    return assets;
}

void BM_ScheduleOfTenThousandAssets(benchmark::State& state) {
    const AssetRegister assets = TenThousandAssets();
    for (auto _ : state) {
        const Schedule schedule = ComputeSchedule(assets, kIndividual, PeriodOf(assets));
        benchmark::DoNotOptimize(schedule.rows.data());
    }
}
BENCHMARK(BM_ScheduleOfTenThousandAssets)->Unit(benchmark::kMillisecond);

void BM_ScheduleCsvOfTenThousandAssets(benchmark::State& state) {
    const AssetRegister assets = TenThousandAssets();
    for (auto _ : state) {
        const QStringList lines =
            ScheduleCsvLines(ComputeSchedule(assets, kIndividual, PeriodOf(assets)));
        benchmark::DoNotOptimize(lines.constData());
    }
}
BENCHMARK(BM_ScheduleCsvOfTenThousandAssets)->Unit(benchmark::kMillisecond);

}  // namespace
