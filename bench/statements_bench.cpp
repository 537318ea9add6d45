// Opening the year's statements of a journal of a million rows, beside the trial
// balance of the same journal (BM_ComputeTotals in views_bench): the statements
// should take no longer than the trial balance twice.
#include <benchmark/benchmark.h>

#include <array>

#include "books/books.h"
#include "generated_rows.h"
#include "statements/compute_statements.h"
#include "storage/accounting_file.h"
#include "views/compute_totals.h"

namespace {

using namespace tovmira;
using namespace tovmira::statements;

// The generated million rows as books, made once.
const Books& MillionRowBooks() {
    static const Books books = [] {
        Books made;
        made.chart = bench_rows::Books().chart;
        made.journal = bench_rows::Books().journal;
        return made;
    }();
    return books;
}

void BM_TrialBalanceOfTheSameBooks(benchmark::State& state) {
    const Books& books = MillionRowBooks();
    AccountChart chart = books.chart;
    const QString periodEnd = LastRowDateText(books.journal);
    for (auto _ : state) {
        ComputeTotals(chart, books.journal, periodEnd);
        benchmark::DoNotOptimize(chart.groups[12].balance);
    }
    state.SetItemsProcessed(state.iterations() * books.journal.Count());
}
BENCHMARK(BM_TrialBalanceOfTheSameBooks)->Unit(benchmark::kMillisecond);

// Arg: the form, 0 blue (the monthly table reads the journal a second time),
// 1 white, 2 corporate, 3 non-profit.
void BM_OpenStatements(benchmark::State& state) {
    const Books& books = MillionRowBooks();
    const StatementForm form =
        std::array{StatementForm::Blue, StatementForm::White, StatementForm::Corporate,
                   StatementForm::NonProfit}[state.range(0)];
    for (auto _ : state) {
        const Statements statements =
            ComputeStatements(form, books, {}, {}, QStringLiteral("生成"));
        benchmark::DoNotOptimize(statements.pages.size());
    }
    state.SetItemsProcessed(state.iterations() * books.journal.Count());
}
BENCHMARK(BM_OpenStatements)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
