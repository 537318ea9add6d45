#pragma once

#include <QString>

#include "platform/result.h"

namespace tovmira {

struct Locations;

// Carries the return method, the business classes, the registration date and the
// taxable period (the one that follows) of a year's books into the settings of its
// next year's books. The interim payments and the purchase dates of returns belong
// to the year: a new next year starts without any, and a next year that is being
// updated keeps its own, as it keeps a period and a registration date of its own. Nothing is
// written when this year has no settings. On failure, what went wrong in words.
Result CarryTaxReturnSettings(const Locations& locations, const QString& closedName,
                              const QString& nextName, bool nextIsNew);

}  // namespace tovmira
