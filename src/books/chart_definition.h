#pragma once

#include <QString>

#include "books/account_chart.h"
#include "books/business_type.h"
#include "platform/result.h"

namespace tovmira {

// "kamo000.dat", "kamo001.dat" or "kamo002.dat".
QString ChartDefinitionFileName(BusinessType type);
QString ChartDefinitionPath(const QString& folder, BusinessType type);

// The error names which file and what was wrong.
using ChartLoadResult = Result;

// Sets the chart's names, visibility, captions and titles from the chart file of a
// business type and clears every opening balance. The file is checked whole before
// anything changes, so a missing or short file leaves the chart as it was.
ChartLoadResult LoadChartDefinition(AccountChart& chart, BusinessType type,
                                    const QString& chartFolder);

}  // namespace tovmira
