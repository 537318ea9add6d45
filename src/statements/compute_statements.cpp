#include "statements/compute_statements.h"

#include "statements/blue_return.h"
#include "statements/corporate_statements.h"
#include "statements/nonprofit_statements.h"
#include "statements/white_return.h"

namespace tovmira::statements {

Statements ComputeStatements(StatementForm form, const Books& books, const StatementPeriod& period,
                             const StatementsSettings& settings, const QString& company) {
    const PeriodFigures figures = ComputePeriodFigures(books.chart, books.journal, period);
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
