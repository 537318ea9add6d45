#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "books/journal.h"
#include "taxreturn/tax_return_settings.h"

namespace tovmira::taxreturn {

// The days whose rows the return counts, both ends included.
struct TaxReturnPeriod {
    QDate from;
    QDate to;
};

// The earliest and the latest date of the journal's rows; none when no row has a
// date.
std::optional<TaxReturnPeriod> JournalPeriod(const Journal& journal);

// One line of the worksheet. A heading has no amount; the other lines have their
// amount as plain decimal text (a minus sign when negative, no grouping).
struct TaxReturnLine {
    enum class Kind { Heading, Figure };
    Kind kind = Kind::Figure;
    QString label;
    QString value;
};

// The worksheet of the consumption-tax return for one period and method: the
// figures it was computed from, the lines of the return form, the warnings that
// concern this computation and the limits of every computation.
struct TaxReturnSheet {
    QString title;  // method and period in words
    QList<TaxReturnLine> lines;
    QStringList warnings;
    QStringList limits;

    // The amount text of the line with this label; null when there is none.
    QString Value(QStringView label) const;
    // The lines with an amount, in order.
    QList<TaxReturnLine> Figures() const;
};

// Computes the return from the rows dated within the period that carry a tax code;
// rows without a readable date are left out. The tax on totals is truncated to the
// yen, the tax base to the thousand and the tax due to the hundred, as the form
// asks. Exact integer arithmetic throughout.
TaxReturnSheet ComputeTaxReturn(const Journal& journal, const TaxReturnPeriod& period,
                                const TaxReturnSettings& settings);

}  // namespace tovmira::taxreturn
