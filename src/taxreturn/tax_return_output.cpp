#include "taxreturn/tax_return_output.h"

#include "output/csv_field.h"
#include "output/print_layout.h"
#include "platform/printer.h"
#include "platform/text.h"

namespace tovmira::taxreturn {

namespace {

// The label column and the amount column of a printed line, in cells.
constexpr int kLabelCells = 56;
constexpr int kAmountCells = 16;
// Room for a note within the rule of 110 cells.
constexpr int kNoteCells = 104;
// Lines on an A4 page at 9 points, leaving room for the margins; a heading is not
// left alone at the foot of a page.
constexpr int kLinesPerPage = 80;
constexpr int kLinesAfterHeading = 3;

}  // namespace

QStringList WrapToCells(QStringView text, int cells) {
    QStringList pieces;
    QString piece;
    int width = 0;
    for (QChar c : text) {
        const int w = TextCells(QStringView(&c, 1));
        if (width + w > cells && !piece.isEmpty()) {
            pieces << piece;
            piece.clear();
            width = 0;
        }
        piece += c;
        width += w;
    }
    if (!piece.isEmpty() || pieces.isEmpty()) pieces << piece;
    return pieces;
}

QStringList TaxReturnCsvLines(const TaxReturnSheet& sheet) {
    QStringList lines{QStringLiteral("項目,金額")};
    for (const TaxReturnLine& line : sheet.Figures()) {
        QString record;
        csv::AppendField(record, line.label);
        record += u',';
        csv::AppendField(record, line.value);
        lines << record;
    }
    return lines;
}

QStringList TaxReturnPrintLines(const QString& fileName, const TaxReturnSheet& sheet) {
    QStringList lines;
    lines << QString() << u'\t' + fileName << QString() << QString()
          << QStringLiteral("\t【　消費税申告の計算　】") << QString() << u'\t' + sheet.title
          << QString() << RuleLine();
    for (const TaxReturnLine& line : sheet.lines) {
        if (line.kind == TaxReturnLine::Kind::Heading) {
            lines << QString() << QStringLiteral("\t■") + line.label;
            continue;
        }
        const QString amount = line.value.size() >= kAmountCells
                                   ? line.value
                                   : QString(kAmountCells - line.value.size(), u' ') + line.value;
        lines << QStringLiteral("\t　") + PadCellsAfter(line.label, kLabelCells) + amount;
    }
    lines << RuleLine();
    for (const QString& warning : sheet.warnings)
        for (const QString& piece : WrapToCells(QStringLiteral("注意：") + warning, kNoteCells))
            lines << u'\t' + piece;
    for (const QString& limit : sheet.limits)
        for (const QString& piece : WrapToCells(QStringLiteral("※") + limit, kNoteCells))
            lines << u'\t' + piece;
    return lines;
}

bool PrintTaxReturn(Printer& printer, const QString& fileName, const TaxReturnSheet& sheet) {
    if (!ApplyPrintSettings(printer)) return false;
    const QStringList lines = TaxReturnPrintLines(fileName, sheet);
    int onPage = 0;
    for (const QString& line : lines) {
        const bool heading = line.startsWith(QStringLiteral("\t■"));
        if (onPage >= kLinesPerPage || (heading && onPage + kLinesAfterHeading > kLinesPerPage)) {
            if (!printer.NewPage()) return false;
            onPage = 0;
        }
        if (!printer.PrintText(line, true)) return false;
        ++onPage;
    }
    return printer.EndDocument();
}

}  // namespace tovmira::taxreturn
