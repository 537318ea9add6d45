#include "statements/white_return.h"

#include "platform/numeric_value.h"
#include "statements/breakdown_pages.h"
#include "statements/individual_figures.h"
#include "statements/individual_lines.h"
#include "statements/monthly_sales.h"
#include "statements/page_builder.h"

namespace tovmira::statements {

namespace {

struct FamilyEmployee {
    bool spouse = false;
    bool qualifies = true;
};

FamilyEmployee Read(const BreakdownRow& row) {
    FamilyEmployee employee;
    const QString detail = row.detail.trimmed();
    employee.spouse = detail.contains(QStringLiteral("配偶者")) || detail.contains(u'妻') ||
                      detail.contains(u'夫');
    if (!detail.isEmpty() && detail.front().isDigit())
        employee.qualifies = NumericValue(detail) > 6;
    return employee;
}

}  // namespace

std::int64_t FamilyEmployeeDeduction(const std::vector<BreakdownRow>& familyEmployees,
                                     std::int64_t incomeBefore) {
    if (incomeBefore <= 0) return 0;
    std::vector<FamilyEmployee> qualifying;
    for (const BreakdownRow& row : familyEmployees)
        if (const FamilyEmployee e = Read(row); e.qualifies) qualifying.push_back(e);
    const std::int64_t share = incomeBefore / std::int64_t(qualifying.size() + 1);
    std::int64_t total = 0;
    for (const FamilyEmployee& e : qualifying)
        total += std::min<std::int64_t>(e.spouse ? 860000 : 500000, share);
    return total;
}

Statements ComputeWhiteReturn(const Journal& journal, const PeriodFigures& figures,
                              const StatementsSettings& settings) {
    Statements out;
    out.form = StatementForm::White;
    out.from = figures.from;
    out.to = figures.to;
    // The white form has no provision lines: a slot moved to ㊴ is placed as if not
    // moved.
    StatementsSettings placed = settings;
    std::erase_if(placed.moves, [](const auto& move) { return move.second == kBlueAllowance; });
    const int blanks = int(kWhiteBlankLetters.size());
    const IndividualFigures f = ComputeIndividualFigures(journal, figures, placed, blanks);
    {
        PageBuilder page(out, QStringLiteral("1"), QStringLiteral("収支内訳書"),
                         {QStringLiteral("金額")});
        const std::int64_t sales = page.Add(QStringLiteral("1"), QStringLiteral("売上（収入）金額"),
                                            f.SalesOfMonths(), SalesSlots());
        const std::int64_t home =
            page.Add(QStringLiteral("2"), QStringLiteral("家事消費"), f.homeUse, {kHomeUseSlot});
        const std::int64_t other = page.Add(QStringLiteral("3"), QStringLiteral("その他の収入"),
                                            f.otherIncome, OtherIncomeSlots());
        const std::int64_t income =
            page.Add(QStringLiteral("4"), QStringLiteral("計"), sales + home + other);
        const std::int64_t opening = page.Add(
            QStringLiteral("5"), QStringLiteral("期首商品（製品）棚卸高"), f.openingStock, {50});
        const std::int64_t purchases =
            page.Add(QStringLiteral("6"), QStringLiteral("仕入金額（製品製造原価）"),
                     f.PurchasesOfMonths(), PurchaseSlots());
        const std::int64_t subtotal =
            page.Add(QStringLiteral("7"), QStringLiteral("小計"), opening + purchases);
        const std::int64_t closing = page.Add(
            QStringLiteral("8"), QStringLiteral("期末商品（製品）棚卸高"), f.closingStock, {59});
        const std::int64_t cost =
            page.Add(QStringLiteral("9"), QStringLiteral("差引原価"), subtotal - closing);
        const std::int64_t gross =
            page.Add(QStringLiteral("10"), QStringLiteral("差引金額"), income - cost);

        std::int64_t expenses = 0;
        // ⑪-⑯ in the white form's order, then ⑰ その他の経費 イ-ル, blanks, 雑費.
        for (const char* number : {"11", "12", "13", "14", "15", "16"})
            for (const ExpenseLine& line : ExpenseLines())
                if (line.white == QLatin1String(number))
                    expenses += page.Add(line.white, line.caption, f.Line(line.blue),
                                         f.SlotsOfLine(line.blue));
        std::int64_t others = 0;
        for (const ExpenseLine& line : ExpenseLines())
            if (line.white.startsWith(QStringLiteral("17")) && line.blue != kBlueMisc)
                others +=
                    page.Add(line.white, line.caption, f.Line(line.blue), f.SlotsOfLine(line.blue));
        for (int i = 0; i < blanks; ++i) {
            const bool used = i < int(f.placement.blankSlots.size());
            const int slot = used ? f.placement.blankSlots[i] : -1;
            others += page.Add(QStringLiteral("17") + kWhiteBlankLetters[i],
                               used ? SlotCaption(figures.end, slot) : QString(),
                               used ? f.blankAmounts[i] : 0,
                               used ? std::vector<int>{slot} : std::vector<int>{});
        }
        const ExpenseLine& misc = *ExpenseLineOfBlueNumber(kBlueMisc);
        others += page.Add(misc.white, misc.caption, f.Line(kBlueMisc), f.SlotsOfLine(kBlueMisc));
        expenses += page.Add(QStringLiteral("17"), QStringLiteral("その他の経費（小計）"), others);
        const std::int64_t total =
            page.Add(QStringLiteral("18"), QStringLiteral("経費計"), expenses);
        const std::int64_t before =
            page.Add(QStringLiteral("19"), QStringLiteral("専従者控除前の所得金額"), gross - total);
        const std::int64_t deduction =
            page.Add(QStringLiteral("20"), QStringLiteral("専従者控除"),
                     FamilyEmployeeDeduction(settings.familyWages, before));
        page.Add(QStringLiteral("21"), QStringLiteral("所得金額"), before - deduction);
    }
    AddWageBreakdown(out, QStringLiteral("2"), QStringLiteral("給料賃金の内訳"), settings.wages,
                     f.Line(20), f.SlotsOfLine(20));
    {
        PageBuilder page(out, QStringLiteral("2"), QStringLiteral("専従者の内訳"),
                         {QStringLiteral("支給額")});
        int number = 0;
        for (const BreakdownRow& row : settings.familyWages)
            page.AddRow(QString::number(++number), row.name, {row.amount}, {}, row.detail);
    }
    AddEnteredBreakdown(out, QStringLiteral("2"), QStringLiteral("地代家賃の内訳"), settings.rent);
    return out;
}

}  // namespace tovmira::statements
