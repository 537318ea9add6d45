// Feeds arbitrary bytes to the accounting-file reader. What it reads is written,
// read back and written again: no input may crash either side, and a file this
// system wrote must read back into the same bytes. Whatever reads is then taken
// through the trial balance, one account's ledger and the tax figures, with their
// CSV records, as the window and the command-line tool take it.
#include <QBuffer>

#include "books/books.h"
#include "books/journal_row.h"
#include "output/csv_ledger.h"
#include "output/csv_trial.h"
#include "output/tax_figures.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "views/compute_totals.h"
#include "views/ledger_view.h"

using namespace tovmira;

namespace {

void RunReports(Books& books, const uint8_t* data, size_t size) {
    // The period end and the ledger's account follow from the input, so that every
    // account and each kind of period end is reached.
    static const QString kPeriodEnds[] = {QString(), QStringLiteral("2024/03/31"),
                                          QStringLiteral("9999/12/31"), QStringLiteral("x")};
    const unsigned seed = size == 0 ? 0 : data[size - 1];
    const QString& periodEnd = kPeriodEnds[seed % 4];
    const int slot = static_cast<int>(size % 87);

    ComputeTotals(books.chart, books.journal, periodEnd);
    for (const QString& record : csv::TrialRecords(books.chart))
        if (record.isEmpty()) __builtin_trap();

    bool opening = true;
    qsizetype lines = 0;
    ForEachLedgerLine(books.chart, books.journal, slot, [&](QString&& line) {
        const QString record = opening ? csv::LedgerOpeningRecord(line) : csv::LedgerRecord(line);
        if (record.isEmpty()) __builtin_trap();
        opening = false;
        ++lines;
    });
    // Every ledger starts with its opening line.
    if (lines == 0) __builtin_trap();
    const QStringList ledger = BuildLedgerView(books.chart, books.journal, slot);
    if (ledger.size() != lines) __builtin_trap();
    // Each line after the opening one points back to a row that names the account.
    for (qsizetype i = 1; i < ledger.size(); ++i) {
        const std::optional<qsizetype> row =
            JournalRowOfLedgerLine(ledger, i, books.journal.Count());
        if (!row) __builtin_trap();
        const QString& text = books.journal.Rows()[*row];
        if (journal_row::DebitSlot(text) != slot && journal_row::CreditSlot(text) != slot)
            __builtin_trap();
    }

    const TaxFigures figures = ComputeTaxFigures(books.journal, periodEnd);
    for (const TaxFigure& figure : figures)
        if (figure.TotalText().isEmpty() || figure.Caption().isEmpty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadOptions options;
    options.chartFolder = QStringLiteral(TOVMIRA_CHART_DIR);
    Books books;
    if (!ReadAccountingFile(buffer, books, options).ok) return 0;

    QByteArray written = AccountingFileBytes(books);
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    Books reread;
    if (!ReadAccountingFile(again, reread, options).ok) __builtin_trap();
    if (AccountingFileBytes(reread) != written) __builtin_trap();

    RunReports(books, data, size);
    return 0;
}
