#pragma once

#include <QString>

#include "output/tax_figures.h"

namespace tovmira {

class Printer;

// The consumption-tax printout on one page: the file name, the title and the
// first `count` figures between two rules, each caption followed by its figure
// right-aligned in ten cells (a longer figure printed whole). Ends the document;
// false as soon as the printer fails.
bool PrintTaxSummary(Printer& printer, const QString& fileName, const TaxFigures& figures,
                     int count = kTaxFigureCount);

}  // namespace tovmira
