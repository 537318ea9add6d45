#pragma once

#include <QString>

#include "books/business_type.h"
#include "platform/result.h"

namespace tovmira {

struct Locations;

// Carries the asset register of a closed year's books into its next year's books,
// the year-end book values becoming the next year's opening values. A next year
// that is being updated keeps the assets it acquired itself (those put to use from
// its first day on) and the postings it made; everything carried is replaced.
// Nothing is written when the closed year has no register. On failure, what went
// wrong in words (a register that could be read only in part is still carried,
// and fails with the text naming what was left out).
Result CarryAssetRegister(const Locations& locations, const QString& closedName,
                          const QString& nextName, bool nextIsNew, BusinessType type);

}  // namespace tovmira
