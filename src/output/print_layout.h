#pragma once

#include <QString>

namespace tovmira {

class Dialogs;
class Printer;

// The face every printout asks for: the face of the journal list. The printer
// resolves it to a fixed-pitch Japanese face present on the system.
inline const QString kPrintFontFamily = QStringLiteral("ＭＳ ゴシック");
inline constexpr double kPrintFontSize = 9;

// A4, millimetres, the list face at 9 points: the start of every printout.
bool ApplyPrintSettings(Printer& printer);

// The left margin of printed lines is one tab stop; a rule is the margin and 110
// hyphen-minus characters.
QString RuleLine();

// Ten spaces in front of an amount and its last ten characters kept; a longer
// amount is kept whole (cutting it would print a different number).
QString AmountCells(const QString& amount);

// Tells the user that the printer failed and printing stops, and why when the
// printer knows (reason is then its own line).
void ShowPrintFailure(Dialogs& dialogs, const QString& reason = {});

}  // namespace tovmira
