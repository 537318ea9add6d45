#include <benchmark/benchmark.h>

#include "books/account_chart.h"
#include "books/journal.h"
#include "books/journal_row.h"
#include "output/tax_figures.h"
#include "storage/accounting_file.h"

namespace {

using namespace tovmira;

// A year of 1,000,000 rows in date order. About half carry no code, as in real
// books (transfers, payments); the rest spread over the current codes, with a few
// rate-less codes of earlier files and a few texts that count nowhere.
const Journal& MillionRows() {
    static const Journal journal = [] {
        const AccountChart chart = AccountChart::BuiltIn();
        const QString cash = AccountItemText(0, chart.accounts[0].name);
        const QString sales = AccountItemText(40, chart.accounts[40].name);
        const char16_t* const codes[] = {
            u"",       u"",       u"",       u"",       u"",       u"",       u"",
            u"",       u"",       u"",       u"課売10", u"課売10", u"課売10", u"課仕10",
            u"課仕10", u"課仕10", u"課売 8", u"課仕 8", u"返売10", u"返仕10", u"非売",
            u"免売",   u"貸倒10", u"課仕",   u"外",     u"返売 8"};
        constexpr int kRows = 1000000;
        const int codeCount = static_cast<int>(std::size(codes));
        Journal rows;
        rows.Reserve(kRows);
        const QDate start(2024, 4, 1);
        for (int i = 0; i < kRows; ++i) {
            const QString amount = QString::number(100 + (i * 7919LL) % 99900) +
                                   (i % 5 == 0 ? QStringLiteral(".5") : QString());
            rows.Append(
                journal_row::Build({start.addDays(i / 2740), amount, cash, QStringLiteral("売上"),
                                    sales, QString::fromUtf16(codes[(i * 31LL) % codeCount])}));
        }
        return rows;
    }();
    return journal;
}

void BM_TaxFigures(benchmark::State& state) {
    const Journal& journal = MillionRows();
    const QString periodEnd = LastRowDateText(journal);
    for (auto _ : state) {
        TaxFigures figures = ComputeTaxFigures(journal, periodEnd);
        benchmark::DoNotOptimize(figures);
    }
    state.SetItemsProcessed(state.iterations() * journal.Count());
}
BENCHMARK(BM_TaxFigures)->Unit(benchmark::kMillisecond);

}  // namespace
