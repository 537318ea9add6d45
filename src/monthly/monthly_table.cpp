#include "monthly/monthly_table.h"

#include <algorithm>
#include <array>
#include <optional>

#include "books/fixed4.h"
#include "books/journal_row.h"
#include "platform/dates.h"
#include "platform/numeric_value.h"
#include "platform/text.h"
#include "views/compute_totals.h"
#include "views/period_end.h"

namespace tovmira {

namespace {

// The slot totals of some rows, as ComputeTotals adds them up: a side no row adds
// to stays empty, one that rows add zeros to shows "0".
struct SlotSums {
    std::array<Fixed4, kSlotCount> debit{};
    std::array<Fixed4, kSlotCount> credit{};
    std::array<bool, kSlotCount> debited{};
    std::array<bool, kSlotCount> credited{};

    void Add(std::optional<int> debitSlot, std::optional<int> creditSlot, Fixed4 amount) {
        if (debitSlot) {
            debit[*debitSlot] += amount;
            debited[*debitSlot] = true;
        }
        if (creditSlot) {
            credit[*creditSlot] += amount;
            credited[*creditSlot] = true;
        }
    }
    void Add(const SlotSums& other) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            debit[slot] += other.debit[slot];
            credit[slot] += other.credit[slot];
            debited[slot] = debited[slot] || other.debited[slot];
            credited[slot] = credited[slot] || other.credited[slot];
        }
    }
    bool Touched(int slot) const { return debited[slot] || credited[slot]; }

    // The chart's names and captions with these totals, its balances and lines
    // worked out as the trial balance does; openings kept or left out.
    AccountChart Chart(const AccountChart& chart, bool withOpenings) const {
        AccountChart out = chart;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            AccountSlot& s = out.accounts[slot];
            if (!withOpenings) s.opening.clear();
            s.debit = debited[slot] ? debit[slot].ToText() : QString();
            s.credit = credited[slot] ? credit[slot].ToText() : QString();
            s.balance.clear();
        }
        ComputeBalancesAndLines(out);
        return out;
    }
};

int MonthNumber(const QDate& date) {
    return date.year() * 12 + date.month() - 1;
}

std::optional<QDate> FirstDate(const Journal& journal, bool fromEnd) {
    const qsizetype count = journal.Count();
    for (qsizetype i = 0; i < count; ++i) {
        const std::optional<QDate> date =
            journal_row::Date(journal.At(fromEnd ? count - 1 - i : i));
        if (date) return date;
    }
    return std::nullopt;
}

// The month column of each row, reusing the answer while rows keep one date text.
class MonthOfRow {
public:
    MonthOfRow(int firstMonth, int lastColumn) : first_(firstMonth), last_(lastColumn) {}

    // The column; before: the row lies before the first month.
    int Column(QStringView row, bool& before) {
        const QStringView text = journal_row::DateText(row);
        if (text != previous_) {
            previous_ = text.toString();
            const std::optional<QDate> date = journal_row::Date(row);
            // A row without a date counts only when nothing limits the period: it then
            // joins the last month, which the total column covers too.
            const int column = date ? MonthNumber(*date) - first_ : last_;
            before_ = column < 0;
            column_ = std::clamp(column, 0, last_);
        }
        before = before_;
        return column_;
    }

private:
    int first_;
    int last_;
    QString previous_ = QStringLiteral("\n");  // no row's date text
    int column_ = 0;
    bool before_ = false;
};

bool OpeningIsSet(const AccountSlot& slot) {
    return NumericValue(slot.opening) != 0;
}

class LineWriter {
public:
    LineWriter(MonthlyTable& table, const AccountChart& chart, const SlotSums& all)
        : table_(table), chart_(chart), all_(all) {}

    void Slots(int first, int last) {
        for (int slot = first; slot <= last; ++slot) {
            const AccountSlot& s = chart_.accounts[slot];
            if (!s.visible || !(all_.Touched(slot) || OpeningIsSet(s))) continue;
            MonthlyLine line;
            line.kind = MonthlyLine::Kind::Slot;
            line.index = slot;
            line.label = Trim(AccountItemText(slot, s.name));
            line.movement = IsProfitAndLossSlot(slot);
            for (int m = 0; m < table_.monthCount; ++m) {
                const AccountChart& source =
                    line.movement ? table_.movements[m] : table_.monthEnds[m];
                line.months.append(source.accounts[slot].balance);
            }
            table_.lines.push_back(std::move(line));
        }
    }
    void Statements(std::initializer_list<int> indexes) {
        for (int index : indexes) {
            if (!chart_.groups[index].visible) continue;
            MonthlyLine line;
            line.kind = MonthlyLine::Kind::Statement;
            line.index = index;
            line.label = Trim(chart_.groups[index].caption);
            line.movement = IsProfitAndLossLine(index);
            for (int m = 0; m < table_.monthCount; ++m) {
                const AccountChart& source =
                    line.movement ? table_.movements[m] : table_.monthEnds[m];
                line.months.append(source.groups[index].balance);
            }
            table_.lines.push_back(std::move(line));
        }
    }

private:
    MonthlyTable& table_;
    const AccountChart& chart_;
    const SlotSums& all_;
};

void WriteLines(MonthlyTable& table, const AccountChart& chart, const SlotSums& all,
                const AccountChart& totals) {
    LineWriter out(table, chart, all);
    out.Slots(0, 19);
    out.Statements({0});
    out.Slots(20, 39);
    out.Statements({11});
    out.Slots(85, 85);
    out.Statements({1});
    out.Slots(40, 49);
    out.Statements({2});
    out.Slots(50, 59);
    out.Statements({3, 5});
    out.Slots(60, 79);
    out.Statements({4, 6});
    out.Slots(80, 81);
    out.Statements({7});
    out.Slots(82, 83);
    out.Statements({8});
    out.Slots(84, 84);
    out.Statements({9, 10, 12});
    for (MonthlyLine& line : table.lines)
        line.total = line.kind == MonthlyLine::Kind::Slot ? totals.accounts[line.index].balance
                                                          : totals.groups[line.index].balance;
}

}  // namespace

bool IsProfitAndLossSlot(int slot) {
    return slot >= 40 && slot <= 84;
}

bool IsProfitAndLossLine(int line) {
    return line >= 2 && line <= 9;
}

QString MonthlyTable::MonthText(int column) const {
    return Month(column).toString(QStringLiteral("yyyy/MM"));
}

const MonthlyLine* MonthlyTable::Find(MonthlyLine::Kind kind, int index) const {
    for (const MonthlyLine& line : lines)
        if (line.kind == kind && line.index == index) return &line;
    return nullptr;
}

MonthlyTable ComputeMonthlyTable(const AccountChart& chart, const Journal& journal) {
    MonthlyTable table;
    // The period end the trial-balance screen takes: the last row's date.
    const QString periodEnd =
        journal.IsEmpty() ? QString()
                          : journal_row::DateText(journal.At(journal.Count() - 1)).toString();
    const std::optional<QDate> end = ParseStoredDate(periodEnd);
    const std::optional<QDate> firstDate = FirstDate(journal, false);
    const std::optional<QDate> lastDate = end ? end : FirstDate(journal, true);
    int firstMonth = 0;
    if (firstDate && lastDate) {
        const int lastMonth = MonthNumber(*lastDate);
        firstMonth =
            std::clamp(MonthNumber(*firstDate), lastMonth - kMaxMonthColumns + 1, lastMonth);
        table.monthCount = lastMonth - firstMonth + 1;
        table.firstMonth = QDate(firstMonth / 12, firstMonth % 12 + 1, 1);
    }

    std::vector<SlotSums> months(std::max(table.monthCount, 1));
    SlotSums all;
    PeriodEndFilter period(periodEnd);
    MonthOfRow monthOf(firstMonth, std::max(table.monthCount - 1, 0));
    for (const QString& row : journal.Rows()) {
        if (!period.Counts(row)) {
            ++table.rowsLeftOut;
            continue;
        }
        const std::optional<int> debitSlot = journal_row::DebitSlot(row);
        const std::optional<int> creditSlot = journal_row::CreditSlot(row);
        bool before = false;
        const int column = monthOf.Column(row, before);
        if (before) ++table.rowsBeforeFirstMonth;
        if (!debitSlot && !creditSlot) continue;
        months[column].Add(debitSlot, creditSlot, journal_row::Amount(row));
    }

    SlotSums running;
    for (int m = 0; m < table.monthCount; ++m) {
        running.Add(months[m]);
        table.monthEnds.push_back(running.Chart(chart, true));
        // The openings go into the first month, so the months of a movement line add
        // up to its total.
        table.movements.push_back(months[m].Chart(chart, m == 0));
    }
    for (const SlotSums& month : months) all.Add(month);
    WriteLines(table, chart, all, all.Chart(chart, true));
    return table;
}

}  // namespace tovmira
