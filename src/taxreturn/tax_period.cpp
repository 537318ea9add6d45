#include "taxreturn/tax_period.h"

#include <map>

#include "books/journal_row.h"

namespace tovmira::taxreturn {

namespace {

// The last day of the period of `months` months from `from`, by the calendar:
// the day before the day of the same number in the month reached, or that
// month's last day when it has no day of that number. 国税通則法第10条第1項 rules
// the periods of the tax laws: a period in months follows the calendar (第2号), and
// one not counted from the start of a month ends the day before the day of the
// same number in its last month, or on that month's last day when it has none
// (第3号); 国税庁 基本通達（国税通則法関係）第10条関係 reads the same section.
QDate EndOfMonths(const QDate& from, int months) {
    const QDate reached = from.addMonths(months);
    if (reached.day() != from.day()) return reached;  // no such day: the month's last
    return reached.addDays(-1);
}

}  // namespace

// 消費税法第30条第2項 limits the full deduction to taxable sales of at most 500
// million yen; 同条第6項 defines those sales of a period shorter than a year as
// divided by its months and multiplied by twelve, the months counted by the
// calendar and a part month as one month.
int LawMonths(const TaxReturnPeriod& period) {
    if (!period.from.isValid() || !period.to.isValid() || period.to < period.from) return 0;
    int months = 1;
    while (EndOfMonths(period.from, months) < period.to) ++months;
    return months;
}

std::optional<TaxReturnPeriod> ProposedPeriod(BusinessType type, const Journal& journal) {
    std::map<int, int> rowsByYear;
    QDate earliest;
    for (const QString& row : journal.Rows()) {
        const std::optional<QDate> date = journal_row::Date(row);
        if (!date) continue;
        ++rowsByYear[date->year()];
        if (!earliest.isValid() || *date < earliest) earliest = *date;
    }
    if (!earliest.isValid()) return std::nullopt;
    if (type == kIndividual) {
        int year = rowsByYear.begin()->first;
        for (const auto& [candidate, rows] : rowsByYear)
            if (rows >= rowsByYear[year]) year = candidate;
        return TaxReturnPeriod{QDate(year, 1, 1), QDate(year, 12, 31)};
    }
    const QDate from(earliest.year(), earliest.month(), 1);
    return TaxReturnPeriod{from, from.addYears(1).addDays(-1)};
}

TaxReturnPeriod NextPeriod(const TaxReturnPeriod& period) {
    const QDate from = period.to.addDays(1);
    // A period ending on the last day of a month is followed by one ending on the
    // last day of the same month a year on (29 February included).
    const bool monthEnd = from.day() == 1;
    const QDate to = monthEnd ? from.addYears(1).addDays(-1) : period.to.addYears(1);
    return {from, to};
}

}  // namespace tovmira::taxreturn
