#pragma once

#include <QString>
#include <QStringList>

#include "monthly/monthly_table.h"

namespace tovmira {

class Printer;

inline const QString kMonthlyTitle = QStringLiteral("【　月　次　推　移　表　】");
inline const QString kMonthlyName = QStringLiteral("月次推移表");

// The months a printed page takes across, with the total column on the last
// band: a year of twelve months fits on one width of A4 turned sideways.
inline constexpr int kPrintedMonthsAcross = 12;

// The lines of the printed table, for one band of months: the heading, then one
// line per table line, the label padded to 26 cells and each amount grouped by
// threes right-aligned in 14 cells (a longer one kept whole). The total column
// comes with the last band.
QString MonthlyHeadingLine(const MonthlyTable& table, int firstMonth, int months, bool total);
QString MonthlyBodyLine(const MonthlyLine& line, int firstMonth, int months, bool total);

// The monthly table on A4 turned sideways, as many pages down and bands of months
// across as it needs, each page headed by the title, the file name, the months and
// its number; then the charts on a page of their own. Ends the document; false as
// soon as the printer fails.
bool PrintMonthlyTable(Printer& printer, const QString& fileName, const MonthlyTable& table);

// The title above the charts: the file name and the months shown.
QString MonthlyChartTitle(const QString& fileName, const MonthlyTable& table);

}  // namespace tovmira
