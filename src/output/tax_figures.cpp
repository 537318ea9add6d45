#include "output/tax_figures.h"

#include <vector>

#include "books/journal_row.h"
#include "books/tax_categories.h"
#include "platform/dates.h"
#include "platform/text.h"
#include "views/period_end.h"

namespace tovmira {

namespace {

struct FigureDefinition {
    int number;
    const char16_t* name;
    const char16_t* rate;
    int category;  // the entry of the category list it adds up
};

// In the order of the summary window.
constexpr FigureDefinition kFigures[kAllTaxFigureCount] = {
    {2, u"課税売上高", u"10%", 3},
    {12, u"課税売上高", u"8%", 4},
    {6, u"売上対価の返還等の金額", u"10%", 9},
    {16, u"売上対価の返還等の金額", u"8%", 10},
    {1, u"課税仕入の金額", u"10%", 1},
    {11, u"課税仕入の金額", u"8%", 2},
    {5, u"仕入対価の返還等の金額", u"10%", 7},
    {15, u"仕入対価の返還等の金額", u"8%", 8},
    {7, u"貸倒処理した金額", u"10%", 11},
    {17, u"貸倒処理した金額", u"8%", 12},
    {3, u"非課税売上高", u"", 5},
    {4, u"免税売上高", u"", 6},
    {8, u"経過措置分の課税仕入", u"10%", 13},
    {18, u"経過措置分の課税仕入", u"8%", 14},
    {9, u"経過措置分の仕入返還等", u"10%", 15},
    {19, u"経過措置分の仕入返還等", u"8%", 16},
    {10, u"貸倒回収の金額", u"10%", 17},
    {20, u"貸倒回収の金額", u"8%", 18},
};

struct CodeEntry {
    QString code;
    int position;
};

// Every stored code that counts, with its figure: the texts of the category list,
// and for each 8 % entry of the twelve its first two characters, the code earlier
// files wrote (the transitional codes never had a form without the rate).
const std::vector<CodeEntry>& CountedCodes() {
    static const std::vector<CodeEntry> codes = [] {
        std::vector<CodeEntry> entries;
        for (int position = 0; position < kAllTaxFigureCount; ++position) {
            const FigureDefinition& figure = kFigures[position];
            const QString text = TaxCategoryText(figure.category);
            entries.push_back({text, position});
            if (position < kTaxFigureCount && QStringView(figure.rate) == u"8%")
                entries.push_back({text.left(2), position});
        }
        return entries;
    }();
    return codes;
}

}  // namespace

QString TaxFigure::Caption() const {
    return PadOrCut(name, 12, kIdeographicSpace) + rate.rightJustified(3, u' ');
}

std::optional<int> TaxFigurePosition(QStringView code) {
    if (code.isEmpty()) return std::nullopt;
    for (const CodeEntry& entry : CountedCodes())
        if (entry.code == code) return entry.position;
    return std::nullopt;
}

TaxFigures ComputeTaxFigures(const Journal& journal, QStringView periodEnd) {
    TaxFigures figures;
    for (int i = 0; i < kAllTaxFigureCount; ++i) {
        figures[i].number = kFigures[i].number;
        figures[i].name = QString::fromUtf16(kFigures[i].name);
        figures[i].rate = QString::fromUtf16(kFigures[i].rate);
    }
    PeriodEndFilter filter(periodEnd);
    for (const QString& row : journal.Rows()) {
        // The code decides first: most rows carry none, and it costs no date parse.
        const std::optional<int> position = TaxFigurePosition(journal_row::TaxCode(row));
        if (!position || !filter.Counts(row)) continue;
        figures[*position].total += journal_row::Amount(row);
    }
    return figures;
}

bool CarriesTransitionalCodes(const Journal& journal) {
    for (const QString& row : journal.Rows())
        if (const std::optional<int> position = TaxFigurePosition(journal_row::TaxCode(row)))
            if (*position >= kTaxFigureCount &&
                *position < kTaxFigureCount + kTransitionalTaxFigureCount)
                return true;
    return false;
}

int ShownTaxFigureCount(const Journal& journal) {
    int count = kTaxFigureCount;
    for (const QString& row : journal.Rows()) {
        const std::optional<int> position = TaxFigurePosition(journal_row::TaxCode(row));
        if (!position || *position < kTaxFigureCount) continue;
        if (*position >= kTaxFigureCount + kTransitionalTaxFigureCount) return kAllTaxFigureCount;
        count = kTaxFigureCount + kTransitionalTaxFigureCount;
    }
    return count;
}

}  // namespace tovmira
