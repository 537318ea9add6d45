#pragma once

#include <QDate>

namespace tovmira::assets {

// The days of one fiscal year, first and last included.
struct FiscalPeriod {
    QDate first;
    QDate last;
    friend bool operator==(const FiscalPeriod&, const FiscalPeriod&) = default;
};

// The twelve months of the fiscal year that starts in firstMonth of year.
FiscalPeriod PeriodOfYear(int year, int firstMonth);

// The months from one day to another, both included, counted by the calendar: a
// part of a month counts as a whole one (所得税法施行令第132条第1項, 法人税法施行令
// 第59条第1項, 租税特別措置法第67条の5第2項). 0 when to is before from.
int MonthsBetween(const QDate& from, const QDate& to);

// The months of a period (12 for a whole year).
int MonthsOf(const FiscalPeriod& period);

}  // namespace tovmira::assets
