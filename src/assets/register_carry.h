#pragma once

#include <QString>

#include "assets/asset.h"
#include "assets/fiscal_period.h"
#include "books/business_type.h"

namespace tovmira::assets {

// The fiscal year of a register, from its year and first month.
FiscalPeriod PeriodOf(const AssetRegister& assets);

// The register of the next year: every asset still on the books at the end of the
// register's year, with its book value then as the opening value (and the revised
// base of a declining balance that went over to its revised rate); an asset sold,
// scrapped or written off to nothing leaves it. Assets not yet put to use go on as
// they are. The postings made belong to the year and stay behind.
AssetRegister CarryRegister(const AssetRegister& assets, BusinessType type);

// The register as at the start of the given year: carried forward year by year
// from its own year. An earlier year than the register's cannot be had: problem
// says so and the register comes back as it is. A register of no known year is
// taken as the given year's.
AssetRegister RegisterForYear(const AssetRegister& assets, BusinessType type, int year,
                              QString* problem);

}  // namespace tovmira::assets
