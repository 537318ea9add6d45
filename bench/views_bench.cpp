// Totals and the ledger of a busy account over a journal of a million rows, and the
// totals of a small business's year of 5,000 rows.
#include <benchmark/benchmark.h>

#include "generated_rows.h"
#include "storage/accounting_file.h"
#include "views/compute_totals.h"
#include "views/ledger_view.h"

namespace {

using namespace tovmira;
using namespace tovmira::bench_rows;

void BM_ComputeTotals(benchmark::State& state) {
    GeneratedRows& books = bench_rows::Books(int(state.range(0)));
    // As the trial-balance screen opens: up to the last row's date, so every row's
    // date is compared.
    const QString periodEnd = LastRowDateText(books.journal);
    for (auto _ : state) {
        ComputeTotals(books.chart, books.journal, periodEnd);
        benchmark::DoNotOptimize(books.chart.groups[12].balance);
    }
    state.SetItemsProcessed(state.iterations() * books.journal.Count());
}
BENCHMARK(BM_ComputeTotals)->Arg(5000)->Arg(kMillion)->Unit(benchmark::kMillisecond);

void BM_ComputeTotalsWithoutPeriodEnd(benchmark::State& state) {
    GeneratedRows& books = bench_rows::Books();
    for (auto _ : state) {
        ComputeTotals(books.chart, books.journal, u"");
        benchmark::DoNotOptimize(books.chart.groups[12].balance);
    }
    state.SetItemsProcessed(state.iterations() * books.journal.Count());
}
BENCHMARK(BM_ComputeTotalsWithoutPeriodEnd)->Unit(benchmark::kMillisecond);

void BM_BuildLedgerViewOfCash(benchmark::State& state) {
    const GeneratedRows& books = bench_rows::Books();
    qsizetype lines = 0;
    for (auto _ : state) {
        const QStringList ledger = BuildLedgerView(books.chart, books.journal, 0);
        lines = ledger.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(state.iterations() * books.journal.Count());
}
BENCHMARK(BM_BuildLedgerViewOfCash)->Unit(benchmark::kMillisecond);

}  // namespace
