#pragma once

#include <QDate>
#include <vector>

namespace tovmira::taxreturn {

// One step of the transitional deduction: from this day on (until the next step)
// this percentage of the tax on a purchase without a qualified invoice may be
// deducted.
struct TransitionalStep {
    QDate from;
    int percent = 0;
};

// The steps in date order; before the first step the whole tax is deductible.
const std::vector<TransitionalStep>& TransitionalDeductionTable();

// The percentage of the tax on a purchase without a qualified invoice that may be
// deducted, by the date of the purchase: 100 before the invoice system began.
int TransitionalDeductionPercent(const QDate& purchaseDate);

}  // namespace tovmira::taxreturn
