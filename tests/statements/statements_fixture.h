#pragma once

#include <gtest/gtest.h>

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
    if (!LoadChartDefinition(books.chart, type, BinDir()).ok)
        ADD_FAILURE() << "the delivered chart of type " << static_cast<int>(type) << " did not load";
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

// A small shop's year, worked by hand below.
//   Opening: 現金 200,000; 普通預金 1,000,000; 棚卸資産 150,000; 貸倒引当金 -20,000;
//   有形固定資産 500,000 = 長期借入金 300,000 + 元入金 1,530,000 (1,830,000 each side).
inline Books ShopYear() {
    Books books = BooksOfType(kIndividual);
    auto& a = books.chart.accounts;
    a[0].opening = "200000";
    a[1].opening = "1000000";
    a[9].opening = "150000";
    a[13].opening = "-20000";
    a[16].opening = "500000";
    a[25].opening = "300000";
    a[39].opening = "1530000";
    AddRow(books, "2024/01/15", "300000", 0, 40);  // cash sales
    AddRow(books, "2024/01/20", "100000", 51, 1);  // purchases
    AddRow(books, "2024/02/10", "250000", 8, 40);  // sales on account
    AddRow(books, "2024/02/25", "50000", 61, 1);   // rent
    AddRow(books, "2024/03/05", "10000", 49, 0);   // a return of sales
    AddRow(books, "2024/03/31", "80000", 60, 1);   // wages
    AddRow(books, "2024/04/10", "20000", 19, 43);  // goods taken home (家事消費)
    AddRow(books, "2024/06/30", "5000", 1, 80);    // 雑収入
    AddRow(books, "2024/07/15", "120000", 73, 1);  // wages of the spouse (専従者給与)
    AddRow(books, "2024/08/08", "30000", 76, 0);   // 法定福利費: no line on the form
    AddRow(books, "2024/09/09", "8000", 81, 0);    // 雑損失: no line on the form
    AddRow(books, "2024/10/01", "12000", 74, 0);   // 雑費
    AddRow(books, "2024/11/11", "40000", 1, 38);   // the owner pays in (事業主借)
    AddRow(books, "2024/12/31", "150000", 50, 9);  // opening stock
    AddRow(books, "2024/12/31", "160000", 9, 59);  // closing stock
    return books;
}

inline statements::StatementsSettings ShopSettings() {
    statements::StatementsSettings settings;
    settings.blueDeduction = 65;
    settings.wages = {{"鈴木一郎", "3", 60000}};
    settings.familyWages = {{"山田花子", "12 配偶者", 120000}};
    settings.rent = {{"大家商事", "店舗", 50000}};
    return settings;
}

}  // namespace tovmira::test
