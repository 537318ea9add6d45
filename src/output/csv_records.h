#pragma once

#include <QString>
#include <QStringView>

namespace tovmira {

// The lines of the exported CSV files, without line ends. A field is quoted only
// when its text holds a comma, a double quote or a line break, which no row that
// this program posted does.
namespace csv {

QString JournalHeader();
// date, debit amount, debit account, description, credit account, credit amount,
// tax code (a seventh field without a heading).
QString JournalRecord(QStringView row);

}  // namespace csv

}  // namespace tovmira
