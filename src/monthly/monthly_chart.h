#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "monthly/monthly_table.h"
#include "platform/drawing.h"

namespace tovmira {

// What the charts show of the monthly table, one value per month.
struct MonthlySeries {
    QStringList months;                    // "yyyy/mm"
    std::vector<double> sales;             // net sales (statement line 2)
    std::vector<double> expenses;          // cost of sales, expenses, other losses and tax
    std::vector<double> profit;            // profit of the month (statement line 9)
    std::vector<double> cumulativeProfit;  // profit of the year up to the month's end
    std::vector<double> cash;              // cash and deposits (slots 00-05) at the month's end
    // The legend texts, from the chart's own captions where it has them.
    QString salesName;
    QString profitName;
};

MonthlySeries ChartSeries(const MonthlyTable& table);

// Both charts on one picture of the given size: the monthly sales, expenses and
// profit as bars with the cumulative profit as a line, and below them the month-end
// cash and deposits as a line. Amounts are yen grouped by threes.
Drawing DrawMonthlyCharts(const MonthlySeries& series, const QString& title, QSizeF sizeMm);

// Steps for an amount axis from lo to hi (0 included): round values about five
// to eight apart, the first at or below lo, the last at or above hi.
std::vector<double> AxisTicks(double lo, double hi);

}  // namespace tovmira
