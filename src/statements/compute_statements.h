#pragma once

#include "books/books.h"
#include "statements/period_figures.h"
#include "statements/statement.h"
#include "statements/statements_settings.h"

namespace tovmira::statements {

// The statements of one form for the period, from the trial balance of the books
// and the settings of the file. `company` is printed when the settings name none.
Statements ComputeStatements(StatementForm form, const Books& books, const StatementPeriod& period,
                             const StatementsSettings& settings, const QString& company);

}  // namespace tovmira::statements
