#pragma once

#include <QString>

#include "statements/statement.h"

namespace tovmira {
class Printer;
}

namespace tovmira::statements {

// Half-width cells of the printed columns: the form's number, the caption (with a
// breakdown row's detail) and each amount column.
inline constexpr int kNumberCells = 5;
inline constexpr int kCaptionCells = 40;
inline constexpr int kAmountCells = 18;

// One printed table line, cells padded: the number, the caption cut to its cells,
// each amount grouped by threes (△ before a negative one) right-aligned.
QString PrintedLine(const StatementLine& line, int columns);
// The heading line of a part: its column names over the amounts.
QString PrintedHeading(const StatementPage& part);

// The statements on A4 upright in the forms' layout: one sheet per page of the
// form (more when its lines run over), each headed by the form's title and page,
// the company and the period, then each part under its title as a ruled table of
// number, caption and amount columns. Ends the document; false as soon as the
// printer fails.
bool PrintStatements(Printer& printer, const Statements& statements, const QString& formTitle);

}  // namespace tovmira::statements
