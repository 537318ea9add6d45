#pragma once
// A generated year of a small shop's entries, one journal of each size built once
// and shared by the benchmarks of the totals, the ledger and the monthly table.
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "books/account_chart.h"
#include "books/journal.h"
#include "books/journal_row.h"

namespace tovmira::bench_rows {

struct Pattern {
    int debit;
    int credit;
    int weight;
    const char16_t* taxCode;
    const char16_t* description;
};

// A year of a small shop: cash (slot 00) takes part in about half of the entries.
constexpr std::array<Pattern, 18> kPatterns = {{
    {0, 40, 30, u"課売10", u"商品売上"},
    {8, 40, 15, u"課売10", u"掛売上"},
    {0, 41, 6, u"課売 8", u"食品売上"},
    {1, 8, 10, u"", u"売掛金回収"},
    {51, 0, 10, u"課仕10", u"商品仕入"},
    {51, 21, 8, u"課仕10", u"掛仕入"},
    {21, 1, 6, u"", u"買掛金支払"},
    {61, 1, 3, u"課仕10", u"家賃"},
    {62, 1, 4, u"課仕10", u"電気代"},
    {63, 0, 4, u"課仕10", u"切手代"},
    {64, 0, 6, u"課仕10", u"電車代"},
    {70, 0, 6, u"課仕10", u"消耗品"},
    {72, 0, 3, u"課仕 8", u"手土産"},
    {60, 1, 2, u"", u"給料"},
    {1, 0, 3, u"", u"預入"},
    {0, 1, 3, u"", u"引出"},
    {49, 0, 1, u"返売10", u"値引"},
    {0, 80, 1, u"", u"受取利息"},
}};

constexpr int kMillion = 1000000;

// A year of entries, spread evenly over its days.
struct GeneratedRows {
    AccountChart chart = AccountChart::BuiltIn();
    Journal journal;

    explicit GeneratedRows(int rows) {
        int totalWeight = 0;
        for (const Pattern& p : kPatterns) totalWeight += p.weight;
        chart.accounts[0].opening = QStringLiteral("500000");
        chart.accounts[1].opening = QStringLiteral("3000000");
        journal.Reserve(rows);
        const QDate start(2024, 1, 1);
        std::uint32_t seed = 1;
        for (int i = 0; i < rows; ++i) {
            seed = seed * 1664525u + 1013904223u;
            int pick = static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(totalWeight));
            const Pattern* p = kPatterns.data();
            while (pick >= p->weight) pick -= (p++)->weight;
            const QString amount = QString::number(100 + (seed >> 4) % 300000) +
                                   (i % 7 == 0 ? QStringLiteral(".25") : QString());
            journal.Append(
                journal_row::Build({start.addDays(int(i * 366LL / rows)), amount,
                                    AccountItemText(p->debit, chart.accounts[p->debit].name),
                                    QString::fromUtf16(p->description),
                                    AccountItemText(p->credit, chart.accounts[p->credit].name),
                                    QString::fromUtf16(p->taxCode)}));
        }
    }
};

// One journal of each size, built once.
inline GeneratedRows& Books(int rows = kMillion) {
    static std::map<int, std::unique_ptr<GeneratedRows>> books;
    std::unique_ptr<GeneratedRows>& made = books[rows];
    if (!made) made = std::make_unique<GeneratedRows>(rows);
    return *made;
}

}  // namespace tovmira::bench_rows
