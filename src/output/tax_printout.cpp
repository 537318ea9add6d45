#include "output/tax_printout.h"

#include "output/print_layout.h"
#include "platform/printer.h"

namespace tovmira {

bool PrintTaxSummary(Printer& printer, const QString& fileName, const TaxFigures& figures) {
    if (!ApplyPrintSettings(printer)) return false;
    QStringList lines;
    lines << QString() << u'\t' + fileName << QString() << QString() << QString()
          << QStringLiteral("\t【　消費税関係計算　】") << QString() << QString() << QString()
          << RuleLine();
    for (const TaxFigure& figure : figures)
        lines << u'\t' + figure.Caption() + u'\t' + AmountCells(figure.TotalText());
    lines << RuleLine();
    for (const QString& line : lines)
        if (!printer.PrintText(line, true)) return false;
    return printer.EndDocument();
}

}  // namespace tovmira
