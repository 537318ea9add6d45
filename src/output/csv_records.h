#pragma once

#include <QString>
#include <QStringView>

namespace tovmira {

// The lines of the exported CSV files, without line ends. Fields are never quoted:
// no field text can hold a half-width comma.
namespace csv {

QString JournalHeader();
// date, debit amount, debit account, description, credit account, credit amount,
// tax code (a seventh field without a heading).
QString JournalRecord(QStringView row);

}  // namespace csv

}  // namespace tovmira
