#pragma once

#include <QString>
#include <QStringView>
#include <string>

namespace tovmira {

// The number at the start of a text, as its digits: blanks (U+0020, U+3000), tabs
// and line feeds are skipped wherever they stand until the number ends; then an
// optional sign, digits and at most one decimal point are taken; anything else
// ends the number. Full-width digits are not digits.
struct ScannedNumber {
    bool negative = false;
    // Short numbers stay in the small-string buffer: no allocation per amount.
    std::string integerDigits;   // without leading zeros; empty for zero
    std::string fractionDigits;  // as written, trailing zeros included
    bool IsZero() const;
};

ScannedNumber ScanNumber(QStringView text);

// The numeric value of a text; a text that does not begin with a number is 0.
double NumericValue(QStringView text);

// Whether a text is one number and nothing else, in any form a stored amount has
// been written in: the blanks ScanNumber skips anywhere, a sign, digits with
// grouping commas between them, one decimal point, an exponent ("1.5E+15"), and
// the full-width forms of these characters. A text without a digit is none.
bool IsNumberText(QStringView text);

// Plain decimal text of a double: at most 15 significant digits, no exponent,
// no trailing zeros in the fraction, "0" for zero and minus zero.
QString NumberText(double value);

}  // namespace tovmira
