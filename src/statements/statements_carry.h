#pragma once

#include <cstdint>
#include <map>

#include "statements/statements_settings.h"

namespace tovmira::statements {

// The settings the next year's file starts with, from this year's: the company,
// the deduction chosen and the slots moved go on; the breakdown rows go on with
// their names and details and no amounts, the payments of the new year being
// still to come; the budget becomes the next-year budget proposed from this
// year's figures (see ProposedNextBudget), and no next-year budget is entered yet.
StatementsSettings CarryStatementsSettings(const StatementsSettings& settings,
                                           const std::map<int, std::int64_t>& proposedBudget);

}  // namespace tovmira::statements
