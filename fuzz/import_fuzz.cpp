// Feeds arbitrary bytes to the import: as a journal CSV (in the encoding the bytes
// show, or as CP932 or UTF-8 by choice) and as a statement in a signed or a
// two-column layout with rules. No input may crash it; every line is counted once;
// a row it makes is well formed, holds no control character, and, written as the
// export writes it, is read back into the same row.
#include "books/account_lists.h"
#include "books/books.h"
#include "books/journal_row.h"
#include "import/import_job.h"
#include "output/csv_records.h"
#include "platform/cp932.h"

using namespace tovmira;

namespace {

ImportBooks Target() {
    static const ImportBooks books = [] {
        Books made;
        ImportBooks target{RebuildAccountItems(made.chart, made.businessType).items,
                           made.chart,
                           {},
                           QDate(2026, 6, 15),
                           true};
        return target;
    }();
    return books;
}

StatementLayout Layout(bool twoColumns) {
    StatementLayout layout;
    layout.name = QStringLiteral("x");
    layout.account = QStringLiteral("01");
    layout.headerLines = twoColumns ? 1 : 0;
    if (twoColumns) {
        layout.outColumn = 3;
        layout.inColumn = 4;
    } else {
        layout.amountColumn = 3;
    }
    return layout;
}

void Check(const ImportJob& job) {
    const ImportJob::Counts counts = job.Count();
    if (counts.ready + counts.duplicates + counts.incomplete + counts.refused !=
        job.Lines().size() + job.RefusalsNotKept())
        __builtin_trap();
    QByteArray exported;
    QList<QString> rows;
    for (const ImportLine& line : job.Lines()) {
        if (line.status != LineStatus::Ready && line.status != LineStatus::Duplicate) continue;
        if (!journal_row::Date(line.row)) __builtin_trap();
        for (const QChar c : journal_row::Description(line.row))
            if (c.category() == QChar::Other_Control) __builtin_trap();
        rows.append(line.row);
        exported += EncodeCp932(csv::JournalRecord(line.row)) + "\r\n";
    }
    if (rows.isEmpty()) return;
    ImportJob again(exported, Target(), TextEncoding::Cp932);
    again.Run();
    if (again.Lines().size() != rows.size()) __builtin_trap();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (again.Lines()[i].row != rows[i]) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1,
                           static_cast<qsizetype>(size - 1));
    const QList<ImportRule> rules{
        {QStringLiteral("でんき"), QStringLiteral("62"), {}},
        {QStringLiteral("a"), QStringLiteral("40"), QStringLiteral("課売10")}};
    const TextEncoding encodings[] = {TextEncoding::Automatic, TextEncoding::Cp932,
                                      TextEncoding::Utf8};
    const TextEncoding encoding = encodings[data[0] % 3];
    switch ((data[0] / 3) % 3) {
        case 0: {
            ImportJob job(bytes, Target(), encoding);
            job.Run();
            Check(job);
            break;
        }
        default: {
            StatementLayout layout = Layout((data[0] / 3) % 3 == 2);
            layout.encoding = encoding;
            ImportJob job(bytes, Target(), layout, rules);
            job.Run();
            // The user choosing the other account of each line.
            for (qsizetype i = 0; i < job.Lines().size() && i < 50; ++i)
                job.Edit(i, i % 2 ? ImportJob::Column::Credit : ImportJob::Column::Debit,
                         QStringLiteral("62"));
            Check(job);
            break;
        }
    }
    return 0;
}
