// Reading and writing an accounting file: a small business's year of 5,000 rows,
// where the fixed costs show, and a million rows.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"

using namespace tovmira;

namespace {

Books MakeBooks(int rows) {
    Books books;
    books.taxCategoriesOn = true;
    const QString cash = AccountItemText(0, u"現金");
    const QString sales = AccountItemText(40, u"売上高１");
    const QString rent = AccountItemText(61, u"地代家賃");
    const QString bank = AccountItemText(1, u"普通預金");
    books.journal.Reserve(rows);
    QDate date(2024, 4, 1);
    for (int i = 0; i < rows; ++i) {
        if (i % 2800 == 2799) date = date.addDays(1);
        const bool sale = i % 3 != 0;
        books.journal.Append(journal_row::Build(
            {date, QString::number(100 + (i * 37) % 99000), sale ? cash : rent,
             sale ? QStringLiteral("商品売上　レジ%1").arg(i % 7) : QStringLiteral("家賃"),
             sale ? sales : bank, sale ? QStringLiteral("課売10") : QString()}));
    }
    return books;
}

struct BigFile {
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
    explicit BigFile(int rows) {
        path = QDir(dir.path()).filePath(QStringLiteral("big"));
        if (WriteAccountingFile(path, MakeBooks(rows)).ok) bytes = QFileInfo(path).size();
    }
};

// One file of each size, written once.
BigFile& File(int rows) {
    static std::map<int, std::unique_ptr<BigFile>> files;
    std::unique_ptr<BigFile>& file = files[rows];
    if (!file) file = std::make_unique<BigFile>(rows);
    return *file;
}

void BM_ReadAccountingFile(benchmark::State& state) {
    BigFile& file = File(int(state.range(0)));
    if (file.bytes == 0) {
        state.SkipWithError("the file to read could not be written");
        return;
    }
    ReadOptions options;
    options.chartFolder = QStringLiteral(TOVMIRA_CHART_DIR);
    for (auto _ : state) {
        Books books;
        if (!ReadAccountingFile(file.path, books, options).ok) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(books.journal.Count());
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_ReadAccountingFile)->Arg(5000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_WriteAccountingFile(benchmark::State& state) {
    BigFile& file = File(int(state.range(0)));
    const Books books = MakeBooks(int(state.range(0)));
    const QString out = QDir(file.dir.path()).filePath(QStringLiteral("out"));
    for (auto _ : state) {
        if (!WriteAccountingFile(out, books).ok) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_WriteAccountingFile)->Arg(5000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
