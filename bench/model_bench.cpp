// The application model on a journal of a million rows: posting one entry at the end
// and in the middle, and a search that finds nothing.
#include <benchmark/benchmark.h>

#include <QDate>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "model/app_state.h"
#include "posting/journal_search.h"

namespace {

using namespace tovmira;

constexpr qsizetype kRows = 1'000'000;

// Answers every box with Yes and every input box with the keyword.
class AnsweringDialogs : public Dialogs {
public:
    MessageAnswer ShowMessage(const Message&) override { return MessageAnswer::Yes; }
    QString AskText(const QString&, const QString&, const QString&) override { return keyword; }
    QString keyword;
};

class FixedSystem : public SystemServices {
public:
    void SetClipboardText(const QString&) override {}
    void Beep() override {}
    QDate Today() const override { return QDate(2024, 6, 15); }
};

struct Model {
    AnsweringDialogs dialogs;
    FixedSystem system;
    AppState state{dialogs, system, QStringLiteral(TOVMIRA_CHART_DIR)};

    // A year of entries in date order, about 2,700 a day.
    Model() {
        Journal& journal = state.books().journal;
        journal.Reserve(kRows + 1);
        const QDate first(2024, 1, 1);
        const QString descriptions[] = {QStringLiteral("商品売上"), QStringLiteral("掛仕入"),
                                        QStringLiteral("電気代"), QStringLiteral("売掛金回収")};
        const int debits[] = {0, 51, 62, 1};
        const int credits[] = {40, 21, 1, 8};
        for (qsizetype i = 0; i < kRows; ++i) {
            const int kind = static_cast<int>(i % 4);
            const QString& items = state.accountLists().items.at(debits[kind]);
            journal.Append(journal_row::Build({first.addDays(i * 366 / kRows),
                                               QString::number(100 + i % 9000),
                                               items,
                                               descriptions[kind],
                                               state.accountLists().items.at(credits[kind]),
                                               {}}));
        }
        state.setModifiedState(kSaved);
    }

    void Fill(const QString& date) {
        EntryPanel& entry = state.entry();
        entry.date = date;
        entry.debitText = state.accountLists().items.at(0);
        entry.creditText = state.accountLists().items.at(40);
        entry.description = QStringLiteral("現金売上");
        entry.amount = QStringLiteral("1,500");
    }
};

Model& SharedModel() {
    static Model model;
    return model;
}

// Posts one entry dated `date`; the row is taken out again, so that every iteration
// posts into the same million rows. Taking out the last row costs next to nothing and
// stays inside the timing (pausing the timer costs more than it); a row in the
// middle is taken out with the timer paused.
void PostInto(benchmark::State& bench, const QString& date, bool pauseForRemoval) {
    Model& model = SharedModel();
    Journal& journal = model.state.books().journal;
    const qsizetype count = journal.Count();
    model.Fill(date);
    model.state.Post(PostingMode::Normal);
    // Where the entry went: the only row with its description.
    qsizetype position = -1;
    for (qsizetype i = 0; i < journal.Count(); ++i)
        if (journal.At(i).mid(35, 4) == QStringLiteral("現金売上")) position = i;
    if (position < 0 || journal.Count() != count + 1) {
        bench.SkipWithError("the entry was not posted");
        return;
    }
    journal.RemoveAt(position);
    for (auto _ : bench) {
        model.Fill(date);
        model.state.Post(PostingMode::Normal);
        if (pauseForRemoval) bench.PauseTiming();
        journal.RemoveAt(position);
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
    model.state.SelectRow(model.state.books().journal.Count() / 2);
    for (auto _ : bench) model.state.PressListButton(ListButton::Search);
    model.state.SelectRow(-1);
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
