#pragma once

#include <QString>
#include <optional>

#include "platform/result.h"
#include "taxreturn/tax_return_settings.h"

namespace tovmira {

struct Locations;

// The settings of the next year's return from the closed year's. A next year
// without settings of its own (next empty) takes the return method, the business
// classes and the registration date, and the taxable period that follows; its
// interim payments and the purchase dates of returns, which belong to a year, start
// empty. A next year with settings of its own keeps everything entered there, the
// method and the classes chosen for that year included, and takes from the closed
// year only what it lacks: the registration date, and the period that follows.
taxreturn::TaxReturnSettings CarriedTaxReturnSettings(
    const taxreturn::TaxReturnSettings& closed,
    const std::optional<taxreturn::TaxReturnSettings>& next);

// Carries the settings file of a year's books into its next year's
// (CarriedTaxReturnSettings; an updated next year without a file is taken as one
// without settings). Nothing is written when this year has no settings or nothing
// changes; neither settings that cannot be read entirely are carried nor a next
// year's file that cannot be read entirely is replaced. On failure, what went wrong
// in words.
Result CarryTaxReturnSettings(const Locations& locations, const QString& closedName,
                              const QString& nextName, bool nextIsNew);

}  // namespace tovmira
