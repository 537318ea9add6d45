#include "statements/statements_carry.h"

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

}  // namespace tovmira::statements
