// Feeds arbitrary bytes to the accounting-file reader. What it reads is written,
// read back and written again: no input may crash either side, and a file this
// system wrote must read back into the same bytes.
#include <QBuffer>

#include "books/books.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"

using namespace tovmira;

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
    return 0;
}
