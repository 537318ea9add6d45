#pragma once

#include <QString>
#include <QStringList>

#include "taxreturn/tax_return.h"

namespace tovmira {
class Printer;
}

namespace tovmira::taxreturn {

// The worksheet as CSV records: "項目,金額", then each line with an amount, its
// label and its amount. The tool prints these lines and the CSV file holds them.
QStringList TaxReturnCsvLines(const TaxReturnSheet& sheet);

// The printed lines: the file name, the title, the period and method, the lines of
// the sheet with their amounts right-aligned in one column, then the warnings and
// the limits. Each begins with the tab of the left margin.
QStringList TaxReturnPrintLines(const QString& fileName, const TaxReturnSheet& sheet);

// Prints the worksheet on A4 in the list face, on as many pages as it takes, and
// ends the document; false as soon as the printer fails.
bool PrintTaxReturn(Printer& printer, const QString& fileName, const TaxReturnSheet& sheet);

// A text cut into pieces of at most `cells` cells each.
QStringList WrapToCells(QStringView text, int cells);

}  // namespace tovmira::taxreturn
