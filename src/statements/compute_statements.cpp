#include "statements/compute_statements.h"

#include "statements/blue_return.h"
#include "statements/corporate_statements.h"
#include "statements/nonprofit_statements.h"
#include "statements/white_return.h"

namespace tovmira::statements {

Statements ComputeStatements(StatementForm form, const Books& books, const StatementPeriod& period,
                             const StatementsSettings& settings, const QString& company) {
    // The individual forms' months are added up in the trial balance's reading.
    const bool individual = form == StatementForm::Blue || form == StatementForm::White;
    const PeriodFigures figures =
        ComputePeriodFigures(books.chart, books.journal, period, individual);
    Statements out;
    switch (form) {
        case StatementForm::Blue:
            out = ComputeBlueReturn(books.journal, figures, settings);
            break;
        case StatementForm::White:
            out = ComputeWhiteReturn(books.journal, figures, settings);
            break;
        case StatementForm::Corporate:
            out = ComputeCorporateStatements(figures);
            break;
        case StatementForm::NonProfit:
            out = ComputeNonProfitStatements(figures, settings);
            break;
    }
    out.company = settings.company.isEmpty() ? company : settings.company;
    return out;
}

}  // namespace tovmira::statements
