#pragma once

#include <QStringList>
#include <string>

#include "books/books.h"
#include "books/chart_definition.h"
#include "statements/compute_statements.h"
#include "statements/statements_csv.h"
#include "support/test_support.h"
#include "views/row_builder.h"

namespace tovmira::test {

// Books of a business type with its delivered chart, empty.
inline Books BooksOfType(BusinessType type) {
    Books books;
    books.businessType = type;
    LoadChartDefinition(books.chart, type, BinDir());
    return books;
}

inline void AddRow(Books& books, const QString& date, const QString& amount, int debit,
                   int credit) {
    books.journal.Append(Row(date, amount, debit, credit));
}

// The statements' CSV records, one per line, for readable failures.
inline std::string Records(const statements::Statements& s) {
    return csv::StatementsRecords(s).join(u'\n').toStdString();
}

inline std::string Lines(const QStringList& lines) {
    return lines.join(u'\n').toStdString();
}

// The records of a two-column row: "page,number,caption／first,a" and
// "page,number,caption／second,b".
inline QStringList Two(const QString& page, const QString& number, const QString& caption,
                       const QString& first, const QString& second, qint64 a, qint64 b) {
    const QString head = page + u',' + number + u',' + caption;
    return {head + u'／' + first + u',' + QString::number(a),
            head + u'／' + second + u',' + QString::number(b)};
}

// The records of a three-column row.
inline QStringList Three(const QString& page, const QString& caption, const QStringList& columns,
                         qint64 a, qint64 b, qint64 c) {
    const QString head = page + QStringLiteral(",,") + caption + u'／';
    return {head + columns[0] + u',' + QString::number(a),
            head + columns[1] + u',' + QString::number(b),
            head + columns[2] + u',' + QString::number(c)};
}

}  // namespace tovmira::test
