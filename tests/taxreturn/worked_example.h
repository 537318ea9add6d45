#pragma once

#include <QStringList>

#include "books/journal.h"
#include "views/row_builder.h"

namespace tovmira::test {

// An individual's year 2026 with the switch on, the figures checked by hand:
// taxable sales 5,500,000 at 10 % and 1,080,000 at 8 %, a sales return of 55,000,
// purchases with an invoice of 2,200,000 and 540,000, and purchases without one of
// 110,000 in May (80 % deductible) and 110,000 in November (70 %).
inline QStringList WorkedExampleRows() {
    return {
        Row(QStringLiteral("2026/01/31"), QStringLiteral("5500000"), 0, 40, QStringLiteral("売上"),
            QStringLiteral("課売10")),
        Row(QStringLiteral("2026/02/28"), QStringLiteral("1080000"), 0, 40,
            QStringLiteral("売上　食品"), QStringLiteral("課売 8")),
        Row(QStringLiteral("2026/03/15"), QStringLiteral("55000"), 40, 0, QStringLiteral("返品"),
            QStringLiteral("返売10")),
        Row(QStringLiteral("2026/04/30"), QStringLiteral("2200000"), 51, 0, QStringLiteral("仕入"),
            QStringLiteral("課仕10")),
        Row(QStringLiteral("2026/04/30"), QStringLiteral("540000"), 51, 0,
            QStringLiteral("仕入　食品"), QStringLiteral("課仕 8")),
        Row(QStringLiteral("2026/05/20"), QStringLiteral("110000"), 51, 0,
            QStringLiteral("外注　未登録"), QStringLiteral("経仕10")),
        Row(QStringLiteral("2026/11/20"), QStringLiteral("110000"), 51, 0,
            QStringLiteral("外注　未登録"), QStringLiteral("経仕10")),
        Row(QStringLiteral("2026/12/25"), QStringLiteral("30000"), 61, 0, QStringLiteral("家賃"),
            QString()),
    };
}

inline Journal JournalOf(const QStringList& rows) {
    Journal journal;
    for (const QString& row : rows) journal.Append(row);
    return journal;
}

}  // namespace tovmira::test
