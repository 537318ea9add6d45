#include "statements/individual_figures.h"

#include <numeric>

#include "statements/monthly_sales.h"

namespace tovmira::statements {

std::int64_t IndividualFigures::SalesOfMonths() const {
    return std::accumulate(sales.begin(), sales.end(), std::int64_t{0});
}

std::int64_t IndividualFigures::PurchasesOfMonths() const {
    return std::accumulate(purchases.begin(), purchases.end(), std::int64_t{0});
}

std::int64_t IndividualFigures::Line(int blue) const {
    const auto found = lineAmounts.find(blue);
    return found == lineAmounts.end() ? 0 : found->second;
}

std::vector<int> IndividualFigures::SlotsOfLine(int blue) const {
    const auto found = placement.slotsOfLine.find(blue);
    return found == placement.slotsOfLine.end() ? std::vector<int>{} : found->second;
}

std::vector<int> SalesSlots() {
    return {40, 41, 42, 44, 45, 46, 47, 48, 49};
}

std::vector<int> OtherIncomeSlots() {
    return {80, 82};
}

std::vector<int> PurchaseSlots() {
    return {51, 52, 53, 54, 55, 56, 57, 58};
}

IndividualFigures ComputeIndividualFigures(const Journal& journal, const PeriodFigures& figures,
                                           const StatementsSettings& settings, int blankCount) {
    IndividualFigures result;
    const MonthlySalesAndPurchases months = ComputeMonthlySalesAndPurchases(journal, figures);
    for (int m = 0; m < 12; ++m) {
        result.sales[m] = Yen(months.sales[m]);
        result.purchases[m] = Yen(months.purchases[m]);
    }
    result.homeUse = Yen(figures.Movement(kHomeUseSlot));
    result.otherIncome = Yen(figures.Movement(80) + figures.Movement(82));
    result.openingStock = Yen(figures.Movement(50));
    result.closingStock = Yen(figures.Movement(59));

    result.placement = PlaceExpenseSlots(
        settings.moves, [&](int slot) { return Yen(figures.Movement(slot)) != 0; }, blankCount);
    for (const auto& [line, sources] : result.placement.slotsOfLine) {
        Fixed4 sum;
        for (int slot : sources) sum += figures.Movement(slot);
        result.lineAmounts[line] = Yen(sum);
    }
    for (int slot : result.placement.blankSlots)
        result.blankAmounts.push_back(Yen(figures.Movement(slot)));
    return result;
}

}  // namespace tovmira::statements
