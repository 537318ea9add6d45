#include "statements/statements_carry.h"

#include "statements/nonprofit_statements.h"
#include "statements/period_figures.h"

namespace tovmira::statements {

namespace {

std::vector<BreakdownRow> WithoutAmounts(std::vector<BreakdownRow> rows) {
    for (BreakdownRow& row : rows) row.amount = 0;
    return rows;
}

}  // namespace

StatementsSettings CarryStatementsSettings(const StatementsSettings& settings,
                                           const std::map<int, std::int64_t>& proposedBudget) {
    StatementsSettings next;
    next.company = settings.company;
    next.blueDeduction = settings.blueDeduction;
    next.moves = settings.moves;
    next.wages = WithoutAmounts(settings.wages);
    next.familyWages = WithoutAmounts(settings.familyWages);
    next.rent = WithoutAmounts(settings.rent);
    next.interest = WithoutAmounts(settings.interest);
    next.budget = proposedBudget;
    return next;
}

Result CarryStatementsSettingsFile(const Locations& locations, const QString& closedName,
                                   const QString& nextName, bool nextIsNew,
                                   const AccountChart& closedChart, const Journal& closedJournal) {
    const StatementsSettingsRead closed =
        ReadStatementsSettings(StatementsSettingsPath(locations, closedName));
    if (!closed.found()) return Result::Success();
    if (!closed.problem().isEmpty()) return Result::Failure(closed.problem());
    const QString nextPath = StatementsSettingsPath(locations, nextName);
    const PeriodFigures figures = ComputePeriodFigures(closedChart, closedJournal, {});
    const std::map<int, std::int64_t> proposed = ProposedNextBudget(figures, closed.settings);
    const StatementsSettingsRead next = ReadStatementsSettings(nextPath);
    if (nextIsNew || !next.found())
        return WriteStatementsSettings(nextPath, CarryStatementsSettings(closed.settings, proposed),
                                       QDateTime::currentDateTime());
    // An existing next year keeps what was entered there; a file it cannot read
    // entirely is not replaced.
    if (!next.problem().isEmpty()) return Result::Failure(next.problem());
    if (!next.settings.budget.empty()) return Result::Success();
    StatementsSettings updated = next.settings;
    updated.budget = proposed;
    return WriteStatementsSettings(nextPath, updated, QDateTime::currentDateTime());
}

}  // namespace tovmira::statements
