#pragma once

#include <QString>
#include <QStringList>

#include "assets/asset.h"
#include "assets/fiscal_period.h"
#include "books/business_type.h"
#include "platform/result.h"

namespace tovmira::assets {

// The fiscal year of a register, from its year and first month.
FiscalPeriod PeriodOf(const AssetRegister& assets);

// The register of the next year: every asset still on the books at the end of the
// register's year, with its book value then as the opening value (and the revised
// base of a declining balance that went over to its revised rate); an asset sold,
// scrapped or written off to nothing leaves it. Assets not yet put to use go on as
// they are. The postings made belong to the year and stay behind.
AssetRegister CarryRegister(const AssetRegister& assets, BusinessType type);

// A next year's register brought up to date with its closed year, and what the
// user is to be told about it.
struct [[nodiscard]] RegisterUpdate : Result {
    AssetRegister assets;
    // The next year's assets whose entry there differs from what the closed year
    // carries in more than the book values: the next year's entry stayed, only its
    // book values were taken from the closed year. By name.
    QStringList keptAsEntered;
    // The next year's assets taken out because the closed year sold or scrapped them
    // or wrote them off to nothing. By name.
    QStringList removed;
};

// Carries the closed year's register into the register its next year has already,
// at a repeated carry-forward: only what the closed year decides changes there.
// - An asset that came from the closed year (the same asset, see the .cpp) gets the
//   closed year's year-end book value as its opening value (and its revised base);
//   every other field stays as the next year has it. Where those fields differ
//   from the closed year's, the asset is named in keptAsEntered.
// - One the closed year sold, scrapped or wrote off to nothing leaves, as the first
//   carry leaves it out, and is named in removed.
// - One the closed year has and the next year does not is added as the first carry
//   adds it, under its own id when the next year does not use it, else a new one.
// - The next year's own assets, its postings, its first month and its return choice
//   stay as they are, in their order, under their ids.
// Refused in words when the next year's register is for another year than the one
// that follows the closed year's; a next register of no known year takes that year.
RegisterUpdate UpdateCarriedRegister(const AssetRegister& closed, const AssetRegister& next,
                                     BusinessType type);

// The register as at the start of the given year: carried forward year by year
// from its own year. An earlier year than the register's cannot be had: problem
// says so and the register comes back as it is. A register of no known year is
// taken as the given year's.
AssetRegister RegisterForYear(const AssetRegister& assets, BusinessType type, int year,
                              QString* problem);

}  // namespace tovmira::assets
