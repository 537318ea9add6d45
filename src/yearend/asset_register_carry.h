#pragma once

#include <QString>
#include <QStringList>

#include "books/business_type.h"
#include "platform/result.h"

namespace tovmira {

struct Locations;

// What the carry of the asset register did, for the completion message.
struct [[nodiscard]] AssetRegisterCarry : Result {
    // The next year's assets whose own entry stayed (see assets::UpdateCarriedRegister).
    QStringList keptAsEntered;
    // The next year's assets taken out: the closed year sold, scrapped or wrote them off.
    QStringList removed;
};

// Carries the asset register of a closed year's books into its next year's books,
// the year-end book values becoming the next year's opening values. A new next
// year gets the carried register. A next year that is being updated and has a
// register changes there only in what the closed year decides
// (assets::UpdateCarriedRegister); one it cannot read entirely is not replaced, and
// nothing is written when nothing changes. Nothing is written when the closed year
// has no register. On failure, what went wrong in words (a register that could be
// read only in part is still carried, and fails with the text naming what was left
// out).
AssetRegisterCarry CarryAssetRegister(const Locations& locations, const QString& closedName,
                                      const QString& nextName, bool nextIsNew, BusinessType type);

}  // namespace tovmira
