// Importing 100,000 lines: reading and checking them for the preview (a journal
// CSV, and a statement with rules and suggestions), and putting the accepted rows
// into books that already hold a year of entries. Then the files and journals that
// once took minutes or all the memory: 20,000 rows into 300,000 out of date order,
// 20,000 statement lines against 100,000 past descriptions, one line of 60 MB and
// 20 MB of short bad lines.
#include <benchmark/benchmark.h>

#include <QDate>
#include <random>

#include "books/journal_row.h"
#include "import/import_file.h"
#include "import/import_job.h"
#include "import/row_insertion.h"
#include "model/app_state.h"
#include "output/csv_records.h"
#include "platform/cp932.h"

namespace {

using namespace tovmira;

constexpr qsizetype kLines = 100'000;
constexpr qsizetype kExistingRows = 20'000;

class QuietDialogs : public Dialogs {
public:
    MessageAnswer ShowMessage(const Message&) override { return MessageAnswer::Yes; }
    QString AskText(const QString&, const QString&, const QString&) override { return {}; }
};

class FixedSystem : public SystemServices {
public:
    void SetClipboardText(const QString&) override {}
    void Beep() override {}
    QDate Today() const override { return QDate(2026, 6, 15); }
};

const QString kDescriptions[] = {QStringLiteral("商品売上"), QStringLiteral("掛仕入"),
                                 QStringLiteral("電気代"), QStringLiteral("売掛金回収")};
const int kDebits[] = {0, 51, 62, 1};
const int kCredits[] = {40, 21, 1, 8};

// Books with a year of entries, the rows spread over 2026.
struct Model {
    QuietDialogs dialogs;
    FixedSystem system;
    AppState state{dialogs, system, QStringLiteral(TOVMIRA_CHART_DIR)};

    QString RowAt(qsizetype i, qsizetype count, int amountBase = 100) const {
        const int kind = static_cast<int>(i % 4);
        const QStringList& items = state.entryPanel().accountLists().items;
        return journal_row::Build({QDate(2026, 1, 1).addDays(i * 365 / count),
                                   QString::number(amountBase + i % 9000),
                                   items.at(kDebits[kind]),
                                   kDescriptions[kind],
                                   items.at(kCredits[kind]),
                                   {}});
    }
    void Reset() {
        Books books = state.books();
        books.journal.Clear();
        for (qsizetype i = 0; i < kExistingRows; ++i) books.journal.Append(RowAt(i, kExistingRows));
        state.document().Apply(change::Replaced{std::move(books)});
    }
    ImportBooks ImportData() const {
        return ImportBooksOf(state.books(), state.entryPanel().accountLists().items,
                             system.Today());
    }
};

Model& SharedModel() {
    static Model model;
    return model;
}

// A journal CSV of kLines lines, as the export writes one; its amounts differ from
// the books' rows, so that none is a duplicate.
const QByteArray& JournalCsv() {
    static const QByteArray bytes = [] {
        const Model& model = SharedModel();
        QByteArray out = EncodeCp932(csv::JournalHeader()) + "\r\n";
        for (qsizetype i = 0; i < kLines; ++i)
            out += EncodeCp932(csv::JournalRecord(model.RowAt(i, kLines, 10000))) + "\r\n";
        return out;
    }();
    return bytes;
}

// A bank statement of kLines lines, half of them covered by a rule, the others by
// suggestions from the books' rows.
const QByteArray& Statement() {
    static const QByteArray bytes = [] {
        QByteArray out = EncodeCp932(u"日付,摘要,出金,入金") + "\r\n";
        const char* const lines[] = {",ﾃﾞﾝｷﾀﾞｲ,5500,", ",ｳﾘｶｹｷﾝｶｲｼｭｳ,,33000", ",ﾃｽｳﾘｮｳ,110,",
                                     ",ｶｹｼｲﾚ,12000,"};
        for (qsizetype i = 0; i < kLines; ++i)
            out += QDate(2026, 1, 1).addDays(i * 365 / kLines).toString(u"yyyyMMdd").toLatin1() +
                   EncodeCp932(QString::fromUtf8(lines[i % 4])) + "\r\n";
        return out;
    }();
    return bytes;
}

StatementLayout BankLayout() {
    StatementLayout layout;
    layout.name = QStringLiteral("bank");
    layout.account = QStringLiteral("01");
    layout.headerLines = 1;
    layout.outColumn = 3;
    layout.inColumn = 4;
    return layout;
}

void BM_PreviewJournalCsv(benchmark::State& bench) {
    Model& model = SharedModel();
    model.Reset();
    const QByteArray& bytes = JournalCsv();
    for (auto _ : bench) {
        ImportJob job(bytes, model.ImportData());
        job.Run();
        if (job.Count().ready != kLines) bench.SkipWithError("lines were refused");
    }
    bench.SetItemsProcessed(bench.iterations() * kLines);
}
BENCHMARK(BM_PreviewJournalCsv)->Unit(benchmark::kMillisecond);

void BM_PreviewStatement(benchmark::State& bench) {
    Model& model = SharedModel();
    model.Reset();
    const QList<ImportRule> rules{{QStringLiteral("でんき"), QStringLiteral("62"), {}},
                                  {QStringLiteral("手数料"), QStringLiteral("74"), {}},
                                  {QStringLiteral("てすうりょう"), QStringLiteral("74"), {}}};
    for (auto _ : bench) {
        ImportJob job(Statement(), model.ImportData(), BankLayout(), rules);
        job.Run();
        if (job.Count().refused > 0) bench.SkipWithError("lines were refused");
    }
    bench.SetItemsProcessed(bench.iterations() * kLines);
}
BENCHMARK(BM_PreviewStatement)->Unit(benchmark::kMillisecond);

// The import itself: 100,000 rows into a year of 20,000, each where posting would
// put it; the books are laid anew outside the timing.
void BM_ImportRows(benchmark::State& bench) {
    Model& model = SharedModel();
    model.Reset();
    ImportJob job(JournalCsv(), model.ImportData());
    job.Run();
    const QList<QString> rows = job.Rows(false);
    for (auto _ : bench) {
        bench.PauseTiming();
        model.Reset();
        bench.ResumeTiming();
        model.state.journalList().ImportRows(rows);
    }
    if (model.state.books().journal.Count() != kExistingRows + kLines)
        bench.SkipWithError("the rows did not all go in");
    bench.SetItemsProcessed(bench.iterations() * kLines);
}
BENCHMARK(BM_ImportRows)->Unit(benchmark::kMillisecond);

// 20,000 rows into a journal of 300,000 whose one row has a date that is none
// (2026/02/30), so that it is not in date order: each row where posting it would
// go, in one pass.
void BM_ImportIntoJournalOutOfOrder(benchmark::State& bench) {
    constexpr qsizetype kJournal = 300'000;
    constexpr qsizetype kAdded = 20'000;
    const Model& model = SharedModel();
    Journal journal;
    for (qsizetype i = 0; i < kJournal; ++i) journal.Append(model.RowAt(i, kJournal));
    journal.Replace(kJournal / 2, u"2026/02/30"_qs + journal.At(kJournal / 2).mid(10));
    QList<QString> rows;
    for (qsizetype i = 0; i < kAdded; ++i) rows.append(model.RowAt(i * 7 % kAdded, kAdded, 20000));
    for (auto _ : bench) {
        Journal target = journal;
        InsertRowsByDate(target, rows);
        if (target.Count() != kJournal + kAdded) bench.SkipWithError("rows went missing");
    }
    bench.SetItemsProcessed(bench.iterations() * kAdded);
}
BENCHMARK(BM_ImportIntoJournalOutOfOrder)->Unit(benchmark::kMillisecond);

// A statement of 20,000 lines without rules against books of 100,000 rows of
// different descriptions: each line's suggestion from the index over them.
void BM_SuggestionsFromManyDescriptions(benchmark::State& bench) {
    constexpr qsizetype kPast = 100'000;
    constexpr qsizetype kStatementLines = 20'000;
    std::mt19937 random(17);
    const QString kana = QStringLiteral(
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワ"
        "ン");
    auto description = [&](int size) {
        QString text;
        for (int i = 0; i < size; ++i)
            text += kana[std::uniform_int_distribution<int>(0, kana.size() - 1)(random)];
        return text;
    };
    Model& model = SharedModel();
    const QStringList& items = model.state.entryPanel().accountLists().items;
    ImportBooks books = model.ImportData();
    books.rows.clear();
    for (qsizetype i = 0; i < kPast; ++i)
        books.rows.append(journal_row::Build({QDate(2025, 1, 1).addDays(i % 365),
                                              u"100"_qs,
                                              items.at(62),
                                              description(10),
                                              items.at(1),
                                              {}}));
    QByteArray statement;
    for (qsizetype i = 0; i < kStatementLines; ++i)
        statement += "20260401," + description(8).toUtf8() + ",-100\n";
    StatementLayout layout;
    layout.name = QStringLiteral("bank");
    layout.account = QStringLiteral("01");
    layout.amountColumn = 3;
    for (auto _ : bench) {
        ImportJob job(statement, books, layout, {});
        job.Run();
        if (job.Lines().size() != kStatementLines) bench.SkipWithError("lines went missing");
    }
    bench.SetItemsProcessed(bench.iterations() * kStatementLines);
}
BENCHMARK(BM_SuggestionsFromManyDescriptions)->Unit(benchmark::kMillisecond);

// Files made to exhaust an import: refused line by line, in bounded memory.
void BM_HugeBadFiles(benchmark::State& bench) {
    QByteArray bytes;
    if (bench.range(0) == 0) {
        bytes.reserve(60 * 1024 * 1024 + 1);
        while (bytes.size() < 60 * 1024 * 1024) bytes += "a,";
        bytes += '\n';
    } else {
        while (bytes.size() < 20 * 1024 * 1024) bytes += "a,\n";
    }
    Model& model = SharedModel();
    for (auto _ : bench) {
        ImportJob job(bytes, model.ImportData());
        job.Run();
        if (job.Count().ready != 0 || job.Count().refused == 0) bench.SkipWithError("not refused");
    }
    bench.SetBytesProcessed(bench.iterations() * bytes.size());
}
BENCHMARK(BM_HugeBadFiles)->Arg(0)->Arg(1)->ArgName("short_lines")->Unit(benchmark::kMillisecond);

}  // namespace
