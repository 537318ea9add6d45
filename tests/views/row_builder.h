#pragma once

#include <QString>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "platform/dates.h"

namespace tovmira::test {

// A posted row between two slots of the built-in chart. The date is given as text
// so that tests can also write dates that are not dates.
inline QString Row(const QString& date, const QString& amount, int debit, int credit,
                   const QString& description = QStringLiteral("摘要"),
                   const QString& taxCode = {}) {
    static const AccountChart chart = AccountChart::BuiltIn();
    QString row = journal_row::Build(
        {QDate(2000, 1, 1), amount, AccountItemText(debit, chart.accounts[debit].name), description,
         AccountItemText(credit, chart.accounts[credit].name), taxCode});
    row.replace(0, 10, (date + QString(10, u' ')).left(10));
    return row;
}

// The row with the two characters of a slot number replaced, at column 23 (debit)
// or 52 (credit).
inline QString WithSlotText(QString row, qsizetype column, const QString& slotText) {
    row.replace(column - 1, 2, slotText);
    return row;
}

}  // namespace tovmira::test
