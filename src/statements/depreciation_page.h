#pragma once

#include "assets/asset.h"
#include "assets/schedule.h"
#include "books/business_type.h"
#include "statements/statement.h"

namespace tovmira::statements {

inline const QString kDepreciationPageTitle = QStringLiteral("減価償却費の計算");

// Page 3's 減価償却費の計算 of the blue form from the year's schedule: one line per
// asset (its name; quantity, acquisition, method, life, rate, months and business
// share as the detail; the amounts of the form's columns), then the total line
// 計. It goes after the other parts of page 3. When page 1's 減価償却費 (18, the
// books' slot 78) differs from the schedule's total in expenses, a note says so.
void AddDepreciationPage(Statements& statements, const assets::Schedule& schedule);

// The same from a register: the schedule of the statements' fiscal year (the year
// their last day falls in, by the register's first month). Nothing is added for a
// register without assets or of a later year than the statements'.
void AddDepreciationPage(Statements& statements, const assets::AssetRegister& assets,
                         BusinessType type);

}  // namespace tovmira::statements
