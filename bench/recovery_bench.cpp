// The recovery copy of a million-row journal: what the window's thread spends to
// start a write (the rest runs on a thread of its own), and a posting made while
// a write still holds the rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "million_row_model.h"
#include "storage/recovery_copy.h"

namespace {

using namespace tovmira;
using namespace tovmira::bench_fixture;

struct RecoveryFolders {
    QTemporaryDir root;
    RecoveryFolders() {
        Locations locations;
        locations.dataFolder = root.filePath(QStringLiteral("vu_Data"));
        locations.backupFolder = root.filePath(QStringLiteral("vu_Data/Bak"));
        Model& model = SharedModel();
        model.state.document().setLocations(locations);
        model.state.document().setFileName(QStringLiteral("山田商店2024"));
    }
};

Model& UnsavedModel() {
    static RecoveryFolders folders;
    Model& model = SharedModel();
    // A change that counts as one: the books are unsaved.
    model.state.document().Apply(change::Touched{});
    return model;
}

// A change, then the start of the write as the timer makes it: the books taken as
// they stand and handed to the writing thread. The write itself is waited for
// outside the timing.
void BM_RecoveryWriteStartOnTheWindowThread(benchmark::State& bench) {
    Model& model = UnsavedModel();
    const Journal& journal = model.state.books().journal;
    const QString last = journal.At(journal.Count() - 1);
    for (auto _ : bench) {
        bench.PauseTiming();
        // A change the copy lacks.
        model.state.document().Apply(edit::ReplaceRow{journal.Count() - 1, last, last});
        bench.ResumeTiming();
        model.state.document().recovery().WriteNow();
        bench.PauseTiming();
        model.state.document().recovery().WaitForWrite();
        bench.ResumeTiming();
    }
}
// Each iteration also waits for a whole write, outside the timing: a few are enough.
BENCHMARK(BM_RecoveryWriteStartOnTheWindowThread)->Unit(benchmark::kMillisecond)->Iterations(5);

// A posting while the writing thread still reads the rows: the journal gets rows
// of its own, which is what the window waits for at most.
void BM_PostWhileTheCopyIsWritten(benchmark::State& bench) {
    Model& model = UnsavedModel();
    const Journal& journal = model.state.books().journal;
    for (auto _ : bench) {
        bench.PauseTiming();
        model.state.document().Apply(edit::ReplaceRow{0, journal.At(0), journal.At(0)});
        model.state.document().recovery().WriteNow();
        model.Fill(QStringLiteral("2024/12/31"));
        bench.ResumeTiming();
        model.state.entryPanel().Post(PostingMode::Normal);
        bench.PauseTiming();
        model.state.document().recovery().WaitForWrite();
        model.state.journalList().Undo();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_PostWhileTheCopyIsWritten)->Unit(benchmark::kMillisecond)->Iterations(5);

// The write itself, on its own thread: encoding and syncing a million rows.
void BM_RecoveryCopyWrite(benchmark::State& bench) {
    static RecoveryFolders folders;
    Model& model = SharedModel();
    for (auto _ : bench) {
        const WriteResult result =
            WriteRecoveryCopy(model.state.document().locations(), model.state.document().fileName(),
                              model.state.books());
        if (!result.ok) bench.SkipWithError(qUtf8Printable(result.error));
    }
}
BENCHMARK(BM_RecoveryCopyWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
