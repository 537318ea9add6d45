#pragma once

#include <QString>
#include <QStringList>

#include "books/account_chart.h"

namespace tovmira::csv {

// The exported trial balance: the header, then the visible slots 00-85 and statement
// lines in the order of the two statements, each as its label followed by the
// opening, debit, credit and balance texts as the panel shows them. Slot 86 is never
// exported.
QString TrialHeader();
QStringList TrialRecords(const AccountChart& chart);

}  // namespace tovmira::csv
