#include "output/tax_printout.h"

#include "output/print_layout.h"
#include "platform/printer.h"

namespace tovmira {

bool PrintTaxSummary(Printer& printer, const QString& fileName, const TaxFigures& figures,
                     int count) {
    if (!ApplyPrintSettings(printer)) return false;
    QStringList lines;
    lines << QString() << u'\t' + fileName << QString() << QString() << QString()
          << QStringLiteral("\t【　消費税関係計算　】") << QString() << QString() << QString()
          << RuleLine();
    for (int i = 0; i < count && i < kAllTaxFigureCount; ++i)
        lines << u'\t' + figures[i].Caption() + u'\t' + AmountCells(figures[i].TotalText());
    lines << RuleLine();
    for (const QString& line : lines)
        if (!printer.PrintText(line, true)) return false;
    return printer.EndDocument();
}

}  // namespace tovmira
