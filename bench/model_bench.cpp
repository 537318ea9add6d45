// The application model on a journal of a million rows: posting one entry at the end
// and in the middle, and a search that finds nothing.
#include <benchmark/benchmark.h>

#include "million_row_model.h"
#include "posting/journal_search.h"

namespace {

using namespace tovmira;
using namespace tovmira::bench_fixture;

// Posts one entry dated `date`; the posting is undone again, so that every iteration
// posts into the same million rows. Undoing the last row costs next to nothing and
// stays inside the timing (pausing the timer costs more than it); a row in the
// middle is taken out with the timer paused.
void PostInto(benchmark::State& bench, const QString& date, bool pauseForRemoval) {
    Model& model = SharedModel();
    const Journal& journal = model.state.books().journal;
    const qsizetype count = journal.Count();
    model.Fill(date);
    model.state.entryPanel().Post(PostingMode::Normal);
    // Where the entry went: the only row with its description.
    qsizetype position = -1;
    for (qsizetype i = 0; i < journal.Count(); ++i)
        if (journal.At(i).mid(35, 4) == QStringLiteral("現金売上")) position = i;
    if (position < 0 || journal.Count() != count + 1) {
        bench.SkipWithError("the entry was not posted");
        return;
    }
    model.state.journalList().Undo();
    for (auto _ : bench) {
        model.Fill(date);
        model.state.entryPanel().Post(PostingMode::Normal);
        if (pauseForRemoval) bench.PauseTiming();
        model.state.journalList().Undo();
        if (pauseForRemoval) bench.ResumeTiming();
    }
    bench.counters["position"] = static_cast<double>(position);
}

void BM_PostAtTheEnd(benchmark::State& bench) {
    PostInto(bench, QStringLiteral("2024/12/31"), false);
}
BENCHMARK(BM_PostAtTheEnd)->Unit(benchmark::kMicrosecond);

void BM_PostInTheMiddle(benchmark::State& bench) {
    PostInto(bench, QStringLiteral("2024/07/01"), true);
}
BENCHMARK(BM_PostInTheMiddle)->Unit(benchmark::kMillisecond);

const QString kMissing = QStringLiteral("該当なし");

// The search of the list button, keyword answered, nothing found: every row examined
// once against the keyword's variants.
void BM_SearchFindsNothingThroughTheModel(benchmark::State& bench) {
    Model& model = SharedModel();
    model.dialogs.keyword = kMissing;
    model.state.journalList().SelectRow(model.state.books().journal.Count() / 2);
    for (auto _ : bench) model.state.journalList().PressListButton(ListButton::Search);
    model.state.journalList().SelectRow(-1);
}
BENCHMARK(BM_SearchFindsNothingThroughTheModel)->Unit(benchmark::kMillisecond);

void BM_SearchFindsNothing(benchmark::State& bench) {
    const Journal& journal = SharedModel().state.books().journal;
    const QStringList variants = SearchVariants(QStringLiteral("abc"));
    for (auto _ : bench) {
        const std::optional<SearchHit> hit = FindInJournal(journal, 0, journal.Count(), variants);
        benchmark::DoNotOptimize(hit);
    }
    bench.counters["variants"] = static_cast<double>(variants.size());
}
BENCHMARK(BM_SearchFindsNothing)->Unit(benchmark::kMillisecond);

}  // namespace
