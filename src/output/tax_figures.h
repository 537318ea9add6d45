#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

#include "books/fixed4.h"
#include "books/journal.h"

namespace tovmira {

// The twelve figures of the categories with a full deduction, after them the
// four of the purchases without a qualified invoice (figures 8, 18, 9 and 19),
// and last the two of the recoveries of bad debts (figures 10 and 20).
inline constexpr int kTaxFigureCount = 12;
inline constexpr int kTransitionalTaxFigureCount = 4;
inline constexpr int kRecoveryTaxFigureCount = 2;
inline constexpr int kAllTaxFigureCount =
    kTaxFigureCount + kTransitionalTaxFigureCount + kRecoveryTaxFigureCount;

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

// The eighteen figures in the order the summary shows and prints them: the
// twelve, the four of the transitional deduction, the two of the recoveries.
using TaxFigures = std::array<TaxFigure, kAllTaxFigureCount>;

// The position in that order of the figure a stored tax code counts in, or none.
// The rate-less codes of earlier files count with the 8 % figures.
std::optional<int> TaxFigurePosition(QStringView code);

// Adds up the amounts (each rounded half to even at four decimals) of the rows
// dated on or before the period end. A period end that is empty or not a date
// limits nothing; a real one leaves out every row whose date is not a date.
TaxFigures ComputeTaxFigures(const Journal& journal, QStringView periodEnd);

// Whether any row carries one of the four codes of purchases without a qualified
// invoice.
bool CarriesTransitionalCodes(const Journal& journal);

// How many of the figures the summary shows and prints: the twelve alone for
// books that carry none of the later codes, as before; the sixteen when they
// carry a transitional code; all eighteen when they carry a recovery.
int ShownTaxFigureCount(const Journal& journal);

}  // namespace tovmira
