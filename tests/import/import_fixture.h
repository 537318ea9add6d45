#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include "books/account_chart.h"
#include "books/account_lists.h"
#include "books/books.h"
#include "import/import_job.h"
#include "platform/cp932.h"

namespace tovmira::import_test {

inline const QDate kToday(2026, 6, 15);

// Books on the built-in corporate chart holding the rows given.
inline Books BooksWith(const QStringList& rows = {}) {
    Books books;
    for (const QString& row : rows) books.journal.Append(row);
    return books;
}

inline QStringList ItemsOf(Books& books) {
    return RebuildAccountItems(books.chart, books.businessType).items;
}

inline ImportBooks ImportBooksFor(Books& books) {
    return {ItemsOf(books), books.chart, books.journal.Rows(), kToday};
}

// Lines as a file writes them: CP932 (or UTF-8), CR LF after each.
inline QByteArray Cp932Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += EncodeCp932(line) + "\r\n";
    return bytes;
}
inline QByteArray Utf8Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// The line of a job by its number in the file.
inline const ImportLine* LineNumbered(const ImportJob& job, qsizetype number) {
    for (const ImportLine& line : job.Lines())
        if (line.number == number) return &line;
    return nullptr;
}

}  // namespace tovmira::import_test
