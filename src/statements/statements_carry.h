#pragma once

#include <cstdint>
#include <map>

#include "books/account_chart.h"
#include "books/journal.h"
#include "statements/statements_settings.h"

namespace tovmira {
struct Locations;
}

namespace tovmira::statements {

// The settings the next year's file starts with, from this year's: the company,
// the deduction chosen and the slots moved go on; the breakdown rows go on with
// their names and details and no amounts, the payments of the new year being
// still to come; the budget becomes the next-year budget proposed from this
// year's figures (see ProposedNextBudget), and no next-year budget is entered yet.
StatementsSettings CarryStatementsSettings(const StatementsSettings& settings,
                                           const std::map<int, std::int64_t>& proposedBudget);

// The carry-forward of the settings file, for the year-end: from the closed year's
// books (before they are replaced by the next year's) and its settings file to the
// next year's settings file. A new next year starts with CarryStatementsSettings; a
// next year being updated keeps its own settings, and only takes the proposed budget
// when it has none yet. Nothing is written when the closed year has no settings.
// On failure, what went wrong in words.
Result CarryStatementsSettingsFile(const Locations& locations, const QString& closedName,
                                   const QString& nextName, bool nextIsNew,
                                   const AccountChart& closedChart, const Journal& closedJournal);

}  // namespace tovmira::statements
