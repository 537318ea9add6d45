// Opening the monthly table over a journal of a million rows, against what the
// trial-balance screen takes to open twice: the table must take no longer.
#include <benchmark/benchmark.h>

#include "generated_rows.h"
#include "monthly/monthly_form.h"
#include "storage/accounting_file.h"
#include "views/compute_totals.h"

namespace {

using namespace tovmira;
using namespace tovmira::bench_rows;

// What the window does before it shows: the table in one pass over the journal,
// the month-end and monthly statements, and the charts' figures.
void BM_OpenMonthlyTable(benchmark::State& state) {
    const GeneratedRows& books = bench_rows::Books();
    int months = 0;
    for (auto _ : state) {
        const MonthlyForm form(ComputeMonthlyTable(books.chart, books.journal),
                               QStringLiteral("会社A2024"));
        months = form.table().monthCount;
        benchmark::DoNotOptimize(form.series().cash.data());
    }
    state.counters["months"] = months;
    state.SetItemsProcessed(state.iterations() * books.journal.Count());
}
BENCHMARK(BM_OpenMonthlyTable)->Unit(benchmark::kMillisecond);

// The bar to stay under: the trial balance computed twice, up to the last row's
// date as its screen does.
void BM_ComputeTotalsTwice(benchmark::State& state) {
    GeneratedRows& books = bench_rows::Books();
    const QString periodEnd = LastRowDateText(books.journal);
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            ComputeTotals(books.chart, books.journal, periodEnd);
            benchmark::DoNotOptimize(books.chart.groups[12].balance);
        }
    }
    state.SetItemsProcessed(state.iterations() * books.journal.Count());
}
BENCHMARK(BM_ComputeTotalsTwice)->Unit(benchmark::kMillisecond);

}  // namespace
