#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "books/business_type.h"
#include "books/journal.h"
#include "taxreturn/tax_period.h"
#include "taxreturn/tax_return_settings.h"

namespace tovmira::taxreturn {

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

// A return of a purchase without a qualified invoice, as the sheet lists it: the
// tax taken back is the share the purchase got, found from its purchase date when
// the user gave one, else from the return's own date.
struct TransitionalReturnRow {
    QString key;  // ReturnRowKey of the row
    QDate date;   // the return's date
    QString description;
    QString amount;      // tax-inclusive, yen
    QDate purchaseDate;  // invalid when none was given
    int percent = 100;   // the deductible share used
};

// The worksheet of the consumption-tax return for one period and method: the
// figures it was computed from, the lines of the return form, the warnings that
// concern this computation and the limits of every computation.
struct TaxReturnSheet {
    QString title;  // method and period in words
    QList<TaxReturnLine> lines;
    QStringList warnings;
    QStringList limits;
    // The rows the settings can refine: the returns of purchases without a
    // qualified invoice, and the account slots of the sales-side rows.
    QList<TransitionalReturnRow> transitionalReturns;
    QList<int> salesAccounts;

    // The amount text of the line with this label; null when there is none.
    QString Value(QStringView label) const;
    // The lines with an amount, in order.
    QList<TaxReturnLine> Figures() const;
};

// Computes the return from the rows dated within the period that carry a tax code;
// rows without a readable date are left out. The tax on totals is truncated to the
// yen, the tax base to the thousand and the tax due to the hundred, as the form
// asks. Exact integer arithmetic throughout. The type of the books decides only
// warnings (the 30 % rule is an individual's).
TaxReturnSheet ComputeTaxReturn(const Journal& journal, const TaxReturnPeriod& period,
                                const TaxReturnSettings& settings, BusinessType type = kIndividual);

// The period the return is computed for when none is given: the one kept in the
// settings, else the one proposed for the books (ProposedPeriod).
std::optional<TaxReturnPeriod> ReturnPeriod(const TaxReturnSettings& settings, BusinessType type,
                                            const Journal& journal);

}  // namespace tovmira::taxreturn
