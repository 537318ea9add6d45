// Posting through the window's path on a journal of a million rows: the model
// posts, and the journal list's model follows the change, as the window makes it
// do after every change of the model.
#include <benchmark/benchmark.h>

#include "million_row_model.h"
#include "shell/line_list_model.h"

namespace {

using namespace tovmira;
using namespace tovmira::bench_fixture;

// One entry posted at the end, then deleted again, each followed by the list, so
// that every iteration starts from the same million rows.
void BM_PostAtTheEndThroughTheList(benchmark::State& bench) {
    Model& model = SharedModel();
    const Journal& journal = model.state.books().journal;
    LineListModel list;
    const auto follow = [&] { list.ShowJournal(journal); };
    follow();
    const QMetaObject::Connection following =
        QObject::connect(&model.state, &AppState::changed, follow);
    const qsizetype count = journal.Count();
    const QString date = QStringLiteral("2024/12/31");
    for (auto _ : bench) {
        model.Fill(date);
        model.state.entryPanel().Post(PostingMode::Normal);
        if (journal.Count() != count + 1 || list.rowCount() != count + 1) {
            bench.SkipWithError("the entry did not reach the list");
            break;
        }
        model.state.journalList().Undo();
        follow();
    }
    QObject::disconnect(following);
    bench.counters["rows"] = static_cast<double>(count);
}
BENCHMARK(BM_PostAtTheEndThroughTheList)->Unit(benchmark::kMicrosecond);

}  // namespace
