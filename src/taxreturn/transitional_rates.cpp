#include "taxreturn/transitional_rates.h"

namespace tovmira::taxreturn {

// The deductible share of the tax on purchases from sellers who are not qualified
// invoice issuers (適格請求書発行事業者以外の者から行った課税仕入れに係る経過措置).
//
// Law: 所得税法等の一部を改正する法律（平成28年法律第15号）附則第52条・第53条, which
// set 80 % from 2023-10-01 to 2026-09-30 and 50 % from 2026-10-01 to 2029-09-30, as
// amended by the FY2026 tax reform (令和8年度税制改正; 所得税法等の一部を改正する法律,
// passed in March 2026), which slows the step-down and ends it on 2031-09-30:
//   2023-10-01 .. 2026-09-30  80 %
//   2026-10-01 .. 2028-09-30  70 %
//   2028-10-01 .. 2030-09-30  50 %
//   2030-10-01 .. 2031-09-30  30 %
//   2031-10-01 ..              0 %
// The rate follows the day of the purchase (goods: delivery; services: completion),
// which the books record as the entry's date. Before 2023-10-01 a purchase from any
// seller was deductible in full.
// The National Tax Agency explains the measure in its Q&A on the qualified invoice
// system (消費税の仕入税額控除制度における適格請求書等保存方式に関するＱ＆Ａ).
const std::vector<TransitionalStep>& TransitionalDeductionTable() {
    static const std::vector<TransitionalStep> steps = {
        {QDate(2023, 10, 1), 80}, {QDate(2026, 10, 1), 70}, {QDate(2028, 10, 1), 50},
        {QDate(2030, 10, 1), 30}, {QDate(2031, 10, 1), 0},
    };
    return steps;
}

int TransitionalDeductionPercent(const QDate& purchaseDate) {
    int percent = 100;
    for (const TransitionalStep& step : TransitionalDeductionTable())
        if (purchaseDate >= step.from) percent = step.percent;
    return percent;
}

}  // namespace tovmira::taxreturn
