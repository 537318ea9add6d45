#include "taxreturn/simplified_deduction.h"

#include "taxreturn/exact_yen.h"
#include "taxreturn/tax_return_settings.h"

namespace tovmira::taxreturn {

// The simplified method (簡易課税制度): 消費税法第37条第1項 deducts the basis (the tax
// on the period's sales, with the tax on recovered bad debts added, less the tax
// on sales returns) times the deemed purchase rate. 消費税法施行令第57条:
//   第1項: the rates of the six classes, 90 % down to 40 % (DeemedPurchasePercent);
//   第2項: a business in two or more classes weights each class's rate by the tax
//          on its sales less the tax on its returns (原則計算);
//   第3項第1号: where one class has 75 % or more of the taxable sales (net of tax
//          and returns, exempt sales included), its rate may be applied to all;
//   第3項第2号: where two classes together have 75 % or more, the higher rate may
//          be applied to the sales of its class and the lower to all the rest.
// The business may take whichever of these gives the largest deduction
// (国税庁 タックスアンサー No.6509 describes the same choice).
// The computation is made per rate and the two summed, as the attached sheets
// 付表4-3・5-3 lay it out.

namespace {

constexpr int kThresholdPercent = 75;

int PercentOfClass(int businessClass) {
    return businessClass == 0 ? 0 : DeemedPurchasePercent(businessClass);
}

// A rate as a fraction of the basis: numerator / (denominator × 100).
struct Weighted {
    Wide numerator = 0;
    Wide denominator = 0;
};

std::int64_t Apply(std::int64_t basis, const Weighted& rate) {
    if (basis <= 0 || rate.denominator <= 0) return 0;
    return Saturate(Wide(basis) * rate.numerator / (rate.denominator * 100));
}

std::int64_t TaxOf(const ClassTable& classes, int businessClass, int r) {
    return classes[businessClass].tax[r];
}

// A column without any weight (its basis is all recoveries, say) takes the rate of
// the other column.
void FillEmptyColumn(std::array<Weighted, 2>& rates) {
    for (int r = 0; r < 2; ++r)
        if (rates[r].denominator <= 0) rates[r] = rates[1 - r];
}

DeemedComputation Computation(QString name, const std::array<std::int64_t, 2>& basis,
                              const std::array<Weighted, 2>& rates) {
    DeemedComputation computation;
    computation.name = std::move(name);
    for (int r = 0; r < 2; ++r) {
        computation.deduction[r] = Apply(basis[r], rates[r]);
        computation.total += computation.deduction[r];
    }
    return computation;
}

QString ClassName(int businessClass) {
    return QStringLiteral("第%1種").arg(businessClass);
}

}  // namespace

SimplifiedDeduction ComputeSimplifiedDeduction(const ClassTable& classes,
                                               const std::array<std::int64_t, 2>& basis,
                                               int defaultClass) {
    SimplifiedDeduction result;
    std::vector<int> present;
    std::int64_t allSales = 0;
    for (int c = 0; c < int(classes.size()); ++c) {
        if (HasFigures(classes[c])) present.push_back(c);
        allSales += classes[c].sales;
    }
    const auto flat = [](int percent) {
        return std::array<Weighted, 2>{Weighted{percent, 1}, Weighted{percent, 1}};
    };
    if (present.size() <= 1) {
        const int only = present.empty() ? defaultClass : present.front();
        const QString name =
            only == 0 ? QStringLiteral("事業区分なし") : ClassName(only) + QStringLiteral("事業");
        result.computations.push_back(Computation(name, basis, flat(PercentOfClass(only))));
        return result;
    }

    // 原則計算: each column weighted by the class taxes of that column.
    std::array<Weighted, 2> weighted;
    for (int r = 0; r < 2; ++r) {
        for (int c : present) {
            weighted[r].numerator += Wide(TaxOf(classes, c, r)) * PercentOfClass(c);
            weighted[r].denominator += TaxOf(classes, c, r);
        }
    }
    const std::array<Weighted, 2> columnWeights = weighted;
    FillEmptyColumn(weighted);
    result.computations.push_back(Computation(QStringLiteral("原則計算"), basis, weighted));

    const auto reaches = [&](std::int64_t sales) {
        return allSales > 0 && Wide(sales) * 100 >= Wide(allSales) * kThresholdPercent;
    };
    // 75 % in one class: its rate for everything.
    for (int c : present) {
        if (c == 0 || !reaches(classes[c].sales)) continue;
        result.computations.push_back(
            Computation(QStringLiteral("75%特例（") + ClassName(c) + QStringLiteral("）"), basis,
                        flat(PercentOfClass(c))));
    }
    // 75 % in two classes: the higher rate for its own class, the lower for the
    // rest. Sales of no class never lower the rate of others below their 0 %.
    for (std::size_t i = 0; i < present.size(); ++i) {
        for (std::size_t j = i + 1; j < present.size(); ++j) {
            int high = present[i];
            int low = present[j];
            if (high == 0 || low == 0) continue;
            if (PercentOfClass(low) > PercentOfClass(high)) std::swap(high, low);
            if (!reaches(classes[high].sales + classes[low].sales)) continue;
            std::array<Weighted, 2> rates;
            for (int r = 0; r < 2; ++r) {
                const Wide all = columnWeights[r].denominator;
                const std::int64_t own = TaxOf(classes, high, r);
                rates[r].numerator =
                    Wide(own) * PercentOfClass(high) + (all - own) * PercentOfClass(low);
                rates[r].denominator = all;
            }
            FillEmptyColumn(rates);
            result.computations.push_back(Computation(QStringLiteral("75%特例（") +
                                                          ClassName(high) + QStringLiteral("・") +
                                                          ClassName(low) + QStringLiteral("）"),
                                                      basis, rates));
        }
    }
    for (std::size_t k = 1; k < result.computations.size(); ++k)
        if (result.computations[k].total > result.Chosen().total) result.chosen = k;
    return result;
}

}  // namespace tovmira::taxreturn
