// The correction history at save time: 10,000 changes appended to a history that
// already holds many, as one save writes them.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "books/journal.h"
#include "history/history_file.h"
#include "model/books_history.h"

namespace {

using namespace tovmira;

const QString kRow = QStringLiteral(
    "2024/06/01       1500 00現金　　　　　 売上　　　　　　　　　　 40売上高１　　　       1500");

QList<ChangeRecord> Changes(int count, const QDateTime& when) {
    QList<ChangeRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        ChangeRecord record;
        record.saved = when;
        record.changed = when;
        record.kind = i % 2 == 0 ? ChangeKind::Posted : ChangeKind::Corrected;
        record.place = i + 1;
        if (record.kind == ChangeKind::Corrected) record.oldLines = {kRow};
        record.newLines = {kRow};
        records.append(record);
    }
    return records;
}

// The save of `changes` changes into a history that holds `existing` ones. The
// history is cut back to its first size between the runs, outside the timing.
void HistoryWriteAtSave(benchmark::State& bench) {
    const int changes = static_cast<int>(bench.range(0));
    const int existing = static_cast<int>(bench.range(1));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("history.txt"));
    const QDateTime when(QDate(2024, 6, 15), QTime(10, 0));
    if (!StartHistory(path, Changes(existing, when)).ok) {
        bench.SkipWithError("the history could not be started");
        return;
    }
    const qint64 size = QFileInfo(path).size();
    const QList<ChangeRecord> records = Changes(changes, when);
    Journal journal;
    for (auto _ : bench) {
        bench.PauseTiming();
        BooksHistory history;
        history.Open(path, journal, when);
        history.Add(records, 0);
        bench.ResumeTiming();
        const QString problem = history.Saved(path, journal, when.addSecs(60));
        bench.PauseTiming();
        if (!problem.isEmpty()) bench.SkipWithError(qPrintable(problem));
        QFile::resize(path, size);
        bench.ResumeTiming();
    }
    bench.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(HistoryWriteAtSave)
    ->Args({10000, 0})
    ->Args({10000, 200000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
