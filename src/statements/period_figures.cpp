#include "statements/period_figures.h"

#include "books/journal_row.h"
#include "platform/dates.h"
#include "statements/monthly_sales.h"
#include "storage/accounting_file.h"
#include "views/compute_totals.h"

namespace tovmira::statements {

namespace {

// The first row's date; the journal is in date order, and rows without a date
// (only a damaged file holds them) are passed over.
QDate FirstRowDate(const Journal& journal) {
    for (const QString& row : journal.Rows())
        if (const std::optional<QDate> date = journal_row::Date(row)) return *date;
    return {};
}

}  // namespace

std::int64_t Yen(Fixed4 amount) {
    const std::int64_t units = amount.Units();
    std::int64_t yen = units / Fixed4::kScale;
    const std::int64_t rest = units % Fixed4::kScale;
    if (rest >= Fixed4::kScale / 2) ++yen;
    if (rest <= -Fixed4::kScale / 2) --yen;
    return yen;
}

void PeriodFigures::Cache() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        opening_[slot] = Fixed4::FromText(start.accounts[slot].balance);
        closing_[slot] = Fixed4::FromText(end.accounts[slot].balance);
    }
    for (int line = 0; line < kGroupCount; ++line) {
        startLines_[line] = Fixed4::FromText(start.groups[line].balance);
        endLines_[line] = Fixed4::FromText(end.groups[line].balance);
    }
}

PeriodFigures ComputePeriodFigures(const AccountChart& chart, const Journal& journal,
                                   const StatementPeriod& period, bool withMonths) {
    PeriodFigures figures;
    figures.periodEnd = period.to ? FormatDate(*period.to) : LastRowDateText(journal);
    figures.from = period.from ? *period.from : FirstRowDate(journal);
    figures.end = chart;
    std::optional<MonthsOfRows> months;
    if (withMonths) {
        months.emplace(figures.from, period.from.has_value());
        ComputeTotals(
            figures.end, journal, figures.periodEnd,
            [&months](const QString& row, std::optional<int> debit, std::optional<int> credit,
                      Fixed4 amount) { months->Add(row, debit, credit, amount); });
    } else {
        ComputeTotals(figures.end, journal, figures.periodEnd);
    }

    figures.start = chart;
    if (period.from) {
        figures.startsLater = true;
        ComputeTotals(figures.start, journal, FormatDate(AddDays(*period.from, -1)));
    } else {
        // The opening balances alone, worked out as the trial balance works them out.
        for (AccountSlot& slot : figures.start.accounts) {
            slot.debit.clear();
            slot.credit.clear();
        }
        ComputeBalancesAndLines(figures.start);
    }
    const std::optional<QDate> end = ParseStoredDate(figures.periodEnd);
    figures.to = end ? *end : QDate();
    figures.Cache();
    if (months) figures.months = months->Finish(figures);
    return figures;
}

}  // namespace tovmira::statements
