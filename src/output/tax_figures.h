#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

#include "books/fixed4.h"
#include "books/journal.h"

namespace tovmira {

inline constexpr int kTaxFigureCount = 12;

// One total of the consumption-tax summary: the entry amounts of every row that
// carries one category, for one rate.
struct TaxFigure {
    int number = 0;  // the 8 % figure of a kind is its 10 % figure plus 10
    QString name;    // the caption name, unpadded
    QString rate;    // "10%", "8%" or empty
    Fixed4 total;

    QString TotalText() const { return total.ToText(); }
    // The 15-character caption: the name padded with U+3000 to 12, then the rate in
    // three half-width columns, right-aligned.
    QString Caption() const;
};

// The twelve figures in the order the summary shows and prints them.
using TaxFigures = std::array<TaxFigure, kTaxFigureCount>;

// The position in that order of the figure a stored tax code counts in, or none.
// The rate-less codes of earlier files count with the 8 % figures.
std::optional<int> TaxFigurePosition(QStringView code);

// Adds up the amounts (each rounded half to even at four decimals) of the rows
// dated on or before the period end. A period end that is empty or not a date
// limits nothing; a real one leaves out every row whose date is not a date.
TaxFigures ComputeTaxFigures(const Journal& journal, QStringView periodEnd);

}  // namespace tovmira
