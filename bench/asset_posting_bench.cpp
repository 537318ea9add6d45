// The year's depreciation of 10,000 assets posted into a million rows, and the
// schedule window's lines of such a register.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "assets/schedule.h"
#include "million_row_model.h"
#include "model/asset_posting.h"
#include "model/asset_schedule_form.h"
#include "model/asset_schedule_printout.h"

namespace {

using namespace tovmira;
using namespace tovmira::assets;
using namespace tovmira::bench_fixture;

// 10,000 assets of the straight-line and declining-balance methods, lives and ages
// mixed, each carrying its opening value into 2024.
AssetRegister TenThousandAssets() {
    AssetRegister assets;
    assets.year = 2024;
    for (int i = 0; i < 10000; ++i) {
        Asset asset;
        asset.id = i + 1;
        asset.name = QStringLiteral("資産%1").arg(i + 1);
        asset.method = i % 2 ? Method::StraightLine : Method::DecliningBalance;
        asset.acquired = asset.inUse = QDate(2010 + i % 15, 1 + i % 12, 1 + i % 28);
        asset.cost = 100000 + (i * 7919LL) % 9900000;
        asset.life = 2 + i % 49;
        if (asset.inUse.year() < 2024) asset.opening = asset.cost / 2;
        assets.assets.push_back(asset);
    }
    return assets;
}

// Posting shows the rows, writes the register and puts 10,000 rows in at the end of
// the year as one step; the step is undone with the timer paused, so that every
// iteration posts into the same million rows (and the undone posting may be made
// again).
void BM_PostDepreciationOfTenThousandAssets(benchmark::State& bench) {
    Model& model = SharedModel();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("assets.txt"));
    AssetRegister assets = TenThousandAssets();
    const qsizetype before = model.state.books().journal.Count();
    for (auto _ : bench) {
        if (PostYearDepreciation(model.state, assets, path, 2024) != AssetPosting::Posted) {
            bench.SkipWithError("the depreciation was not posted");
            return;
        }
        bench.PauseTiming();
        bench.counters["rows"] = double(model.state.books().journal.Count() - before);
        model.state.journalList().Undo();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_PostDepreciationOfTenThousandAssets)->Unit(benchmark::kMillisecond);

// The schedule window's lines with the total line, and every printed line.
void BM_ScheduleFormOfTenThousandAssets(benchmark::State& bench) {
    const AssetRegister assets = TenThousandAssets();
    const Schedule schedule = ComputeSchedule(assets, kIndividual, PeriodOfYear(2024, 1));
    for (auto _ : bench) {
        const AssetScheduleForm form(schedule, QStringLiteral("山田商店2024"));
        qsizetype cells = 0;
        for (const QStringList& line : form.Lines()) cells += ScheduleBodyLine(form, line).size();
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_ScheduleFormOfTenThousandAssets)->Unit(benchmark::kMillisecond);

}  // namespace
