#pragma once

#include <QString>

namespace tovmira {

struct Locations;

// Carries the return method and the business class of a year's books into the
// settings of its next year's books. The interim payments belong to the year they
// were paid for: a new next year starts without any, and a next year that is being
// updated keeps its own. Nothing is written when this year has no settings.
// Empty on success, else what went wrong in words.
QString CarryTaxReturnSettings(const Locations& locations, const QString& closedName,
                               const QString& nextName, bool nextIsNew);

}  // namespace tovmira
