#include "views/compute_totals.h"

#include <array>
#include <cmath>

#include "books/fixed4.h"
#include "books/journal_row.h"
#include "platform/numeric_value.h"
#include "views/period_end.h"

namespace tovmira {

namespace {

// The four amounts of a slot or a statement line as numbers.
struct Amounts {
    double opening = 0;
    double debit = 0;
    double credit = 0;
    double balance = 0;

    Amounts& operator+=(const Amounts& o) {
        opening += o.opening;
        debit += o.debit;
        credit += o.credit;
        balance += o.balance;
        return *this;
    }
    Amounts& operator-=(const Amounts& o) {
        opening -= o.opening;
        debit -= o.debit;
        credit -= o.credit;
        balance -= o.balance;
        return *this;
    }
};

template <typename Fields>
Amounts Read(const Fields& f) {
    return {NumericValue(f.opening), NumericValue(f.debit), NumericValue(f.credit),
            NumericValue(f.balance)};
}

void Write(GroupLine& line, const Amounts& a) {
    line.opening = NumberText(a.opening);
    line.debit = NumberText(a.debit);
    line.credit = NumberText(a.credit);
    line.balance = NumberText(a.balance);
}

Amounts SumOfSlots(const AccountChart& chart, int first, int last) {
    Amounts sum;
    for (int slot = first; slot <= last; ++slot) sum += Read(chart.accounts[slot]);
    return sum;
}

// Net sales and net cost of sales: the slots of the range less the two deducting
// slots. Debit and credit show the size of the net movement, the opening and the
// balance keep their sign.
void WriteNetLine(AccountChart& chart, int line, int first, int last, int deductA, int deductB) {
    Amounts net = SumOfSlots(chart, first, last);
    net -= Read(chart.accounts[deductA]);
    net -= Read(chart.accounts[deductB]);
    net.debit = std::fabs(net.debit);
    net.credit = std::fabs(net.credit);
    Write(chart.groups[line], net);
}

double Balance(const QString& text) {
    return NumericValue(text);
}

void ClearComputed(AccountChart& chart) {
    for (AccountSlot& slot : chart.accounts) {
        slot.debit.clear();
        slot.credit.clear();
        slot.balance.clear();
    }
    for (GroupLine& line : chart.groups) {
        line.opening.clear();
        line.debit.clear();
        line.credit.clear();
        line.balance.clear();
    }
}

void AddUpRows(AccountChart& chart, const Journal& journal, QStringView periodEnd,
               const CountedRow* each) {
    std::array<Fixed4, kSlotCount> debit{};
    std::array<Fixed4, kSlotCount> credit{};
    // A slot that no row adds to keeps empty totals; one that rows add zeros to shows "0".
    std::array<bool, kSlotCount> debited{};
    std::array<bool, kSlotCount> credited{};
    PeriodEndFilter period(periodEnd);
    for (const QString& row : journal.Rows()) {
        if (!period.Counts(row)) continue;
        const std::optional<int> debitSlot = journal_row::DebitSlot(row);
        const std::optional<int> creditSlot = journal_row::CreditSlot(row);
        if (!debitSlot && !creditSlot) continue;
        const Fixed4 amount = journal_row::Amount(row);
        if (debitSlot) {
            debit[*debitSlot] += amount;
            debited[*debitSlot] = true;
        }
        if (creditSlot) {
            credit[*creditSlot] += amount;
            credited[*creditSlot] = true;
        }
        if (each) (*each)(row, debitSlot, creditSlot, amount);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (debited[slot]) chart.accounts[slot].debit = debit[slot].ToText();
        if (credited[slot]) chart.accounts[slot].credit = credit[slot].ToText();
    }
}

void ComputeSlotBalances(AccountChart& chart) {
    // Slot 86 feeds no line and keeps an empty balance.
    for (int slot = 0; slot < kSlotCount - 1; ++slot) {
        AccountSlot& s = chart.accounts[slot];
        const Amounts a = Read(s);
        const double balance =
            IsDebitNature(slot) ? a.opening + a.debit - a.credit : a.opening - a.debit + a.credit;
        s.balance = NumberText(balance);
    }
}

void ComputeLines(AccountChart& chart) {
    auto& g = chart.groups;
    const auto& s = chart.accounts;
    Write(g[0], SumOfSlots(chart, 0, 19));
    // Line 1 is completed below, once the profit of the period is known.
    Write(g[1], SumOfSlots(chart, 20, 39));
    WriteNetLine(chart, 2, 40, 47, 48, 49);
    WriteNetLine(chart, 3, 50, 57, 58, 59);
    Write(g[4], SumOfSlots(chart, 60, 79));

    // The profit lines carry only a balance, each taken from the texts above it.
    g[5].balance = NumberText(Balance(g[2].balance) - Balance(g[3].balance));
    g[6].balance = NumberText(Balance(g[5].balance) - Balance(g[4].balance));
    g[7].balance =
        NumberText(Balance(g[6].balance) + Balance(s[80].balance) - Balance(s[81].balance));
    g[8].balance =
        NumberText(Balance(g[7].balance) + Balance(s[82].balance) - Balance(s[83].balance));
    g[9].balance = NumberText(Balance(g[8].balance) - Balance(s[84].balance));
    for (int line = 5; line <= 9; ++line) {
        const double balance = Balance(g[line].balance);
        // A zero result shows as a credit of "0".
        (balance < 0 ? g[line].debit : g[line].credit) = NumberText(std::fabs(balance));
    }

    g[11].opening = g[9].opening;
    g[11].debit = g[9].debit;
    g[11].credit = g[9].credit;
    g[11].balance = g[9].balance;

    Amounts total = Read(g[1]);
    total += Read(g[11]);
    total += Read(s[85]);
    Write(g[1], total);

    Write(g[10], Read(s[85]));
    Amounts retained = Read(g[9]);
    retained += Read(g[10]);
    Write(g[12], retained);
}

}  // namespace

void ComputeBalancesAndLines(AccountChart& chart) {
    // The profit lines write only one of debit and credit: the other must be empty.
    for (GroupLine& line : chart.groups) {
        line.opening.clear();
        line.debit.clear();
        line.credit.clear();
        line.balance.clear();
    }
    ComputeSlotBalances(chart);
    ComputeLines(chart);
}

void ComputeTotals(AccountChart& chart, const Journal& journal, QStringView periodEnd) {
    ClearComputed(chart);
    AddUpRows(chart, journal, periodEnd, nullptr);
    ComputeBalancesAndLines(chart);
}

void ComputeTotals(AccountChart& chart, const Journal& journal, QStringView periodEnd,
                   const CountedRow& each) {
    ClearComputed(chart);
    AddUpRows(chart, journal, periodEnd, each ? &each : nullptr);
    ComputeBalancesAndLines(chart);
}

}  // namespace tovmira
