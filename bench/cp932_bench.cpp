#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "platform/cp932.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// About 10 MB of journal rows: dates and amounts in ASCII, names padded with
// ideographic spaces, as in a real data file.
QString SampleText() {
    const QString row =
        u"2024/04/05        500 00現金　　　　　　　　 売上　　　　　　　　　　　　　 40売上高１　　　　　　        500\r\n"_s;
    const qsizetype rowBytes = tovmira::EncodeCp932(row).size();
    return row.repeated(10 * 1000 * 1000 / rowBytes);
}

void BM_DecodeCp932(benchmark::State& state) {
    const QByteArray bytes = tovmira::EncodeCp932(SampleText());
    for (auto _ : state) {
        QString text = tovmira::DecodeCp932(bytes);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeCp932)->Unit(benchmark::kMillisecond);

void BM_EncodeCp932(benchmark::State& state) {
    const QString text = SampleText();
    const qsizetype byteCount = tovmira::EncodeCp932(text).size();
    for (auto _ : state) {
        QByteArray bytes = tovmira::EncodeCp932(text);
        benchmark::DoNotOptimize(bytes.constData());
    }
    // Throughput in CP932 bytes written, comparable with the decode figure.
    state.SetBytesProcessed(state.iterations() * byteCount);
}
BENCHMARK(BM_EncodeCp932)->Unit(benchmark::kMillisecond);

}  // namespace
