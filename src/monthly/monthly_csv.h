#pragma once

#include <QString>
#include <QStringList>

#include "monthly/monthly_table.h"

namespace tovmira::csv {

// The monthly table as CSV, with the conventions of the other exports: the header
// "科目", one column per month written yyyy/mm and "合計"; then one record per line
// of the table, its label followed by the plain decimal amounts.
QString MonthlyHeader(const MonthlyTable& table);
QStringList MonthlyRecords(const MonthlyTable& table);

}  // namespace tovmira::csv
