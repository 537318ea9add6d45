// The search by range over a journal of a million rows: each filter alone and all
// of them together, every row examined once.
#include <benchmark/benchmark.h>

#include "million_row_model.h"
#include "search/range_filter.h"

namespace {

using namespace tovmira;
using namespace tovmira::bench_fixture;

void Search(benchmark::State& bench, const RangeFilter& filter) {
    const Journal& journal = SharedModel().state.books().journal;
    std::size_t matches = 0;
    for (auto _ : bench) {
        const RangeSearchResult found = SearchJournalByRange(journal, filter);
        matches = found.rows.size();
        benchmark::DoNotOptimize(found.total);
    }
    bench.counters["rows"] = static_cast<double>(journal.Count());
    bench.counters["matches"] = static_cast<double>(matches);
}

void BM_RangeSearchByDate(benchmark::State& bench) {
    RangeFilter filter;
    filter.from = QDate(2024, 3, 1);
    filter.to = QDate(2024, 3, 31);
    Search(bench, filter);
}
BENCHMARK(BM_RangeSearchByDate)->Unit(benchmark::kMillisecond);

void BM_RangeSearchByAmount(benchmark::State& bench) {
    RangeFilter filter;
    filter.min = Fixed4::FromText(u"1000");
    filter.max = Fixed4::FromText(u"2000");
    Search(bench, filter);
}
BENCHMARK(BM_RangeSearchByAmount)->Unit(benchmark::kMillisecond);

void BM_RangeSearchByAccount(benchmark::State& bench) {
    RangeFilter filter;
    filter.account = 1;
    Search(bench, filter);
}
BENCHMARK(BM_RangeSearchByAccount)->Unit(benchmark::kMillisecond);

void BM_RangeSearchByText(benchmark::State& bench) {
    RangeFilter filter;
    filter.text = QStringLiteral("でんき");
    Search(bench, filter);
}
BENCHMARK(BM_RangeSearchByText)->Unit(benchmark::kMillisecond);

// Every filter at once; the text and the date are tested on the rows the others
// let through.
void BM_RangeSearchAllFilters(benchmark::State& bench) {
    RangeFilter filter;
    filter.from = QDate(2024, 1, 1);
    filter.to = QDate(2024, 12, 31);
    filter.min = Fixed4::FromText(u"100");
    filter.max = Fixed4::FromText(u"5000");
    filter.account = 62;
    filter.text = QStringLiteral("電気");
    Search(bench, filter);
}
BENCHMARK(BM_RangeSearchAllFilters)->Unit(benchmark::kMillisecond);

}  // namespace
