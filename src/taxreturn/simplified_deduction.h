#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace tovmira::taxreturn {

// The simplified method's figures of one business class (事業区分): its taxable
// sales net of tax and of returns, exempt sales included (the measure of the 75 %
// rules), and per rate (0: 7.8 %, 1: 6.24 %) the tax on its taxable sales less
// the tax on their returns (the weights of the deemed purchase rates).
struct ClassFigures {
    std::int64_t sales = 0;
    std::array<std::int64_t, 2> tax{};
};

inline bool HasFigures(const ClassFigures& figures) {
    return figures.sales != 0 || figures.tax[0] != 0 || figures.tax[1] != 0;
}

// Index 1-6 are the business classes; index 0 holds sales of accounts that were
// given no class, deemed at 0 %.
using ClassTable = std::array<ClassFigures, 7>;

// One way the law allows the deemed purchase tax to be found.
struct DeemedComputation {
    QString name;                             // 原則計算, 75%特例（第N種…）
    std::array<std::int64_t, 2> deduction{};  // per rate, yen
    std::int64_t total = 0;
};

// Every computation the law allows for these classes, and which of them gives the
// largest deduction (the one the return takes).
struct SimplifiedDeduction {
    std::vector<DeemedComputation> computations;
    std::size_t chosen = 0;

    const DeemedComputation& Chosen() const { return computations[chosen]; }
};

// The deemed purchase tax of the simplified method from the basis per rate
// (控除対象仕入税額の計算の基礎となる消費税額). With sales in one class alone, the
// basis times its rate. With several: the rate of each class weighted by its tax
// (原則計算), and where one class has 75 % of the taxable sales its rate for all,
// and where two together have 75 % the higher rate for the first and the lower
// for all the rest; the largest is taken. No sales at all: defaultClass's rate.
SimplifiedDeduction ComputeSimplifiedDeduction(const ClassTable& classes,
                                               const std::array<std::int64_t, 2>& basis,
                                               int defaultClass);

}  // namespace tovmira::taxreturn
