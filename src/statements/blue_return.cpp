#include "statements/blue_return.h"

#include "statements/breakdown_pages.h"
#include "statements/individual_figures.h"
#include "statements/individual_lines.h"
#include "statements/monthly_sales.h"
#include "statements/page_builder.h"

namespace tovmira::statements {

namespace {

QString Number(int n) {
    return QString::number(n);
}

struct PageOne {
    std::int64_t salesTotal = 0;
    std::int64_t incomeBefore = 0;  // ㊸
};

PageOne AddPageOne(Statements& out, const IndividualFigures& f, const PeriodFigures& figures,
                   const StatementsSettings& settings) {
    PageBuilder page(out, QStringLiteral("1"), QStringLiteral("損益計算書"),
                     {QStringLiteral("金額")});
    std::vector<int> salesSlots = SalesSlots();
    salesSlots.insert(salesSlots.begin() + 3, kHomeUseSlot);
    for (int slot : OtherIncomeSlots()) salesSlots.push_back(slot);
    const std::int64_t sales =
        page.Add(Number(1), QStringLiteral("売上（収入）金額（雑収入を含む）"),
                 f.SalesOfMonths() + f.homeUse + f.otherIncome, salesSlots);
    const std::int64_t opening =
        page.Add(Number(2), QStringLiteral("期首商品（製品）棚卸高"), f.openingStock, {50});
    const std::int64_t purchases = page.Add(Number(3), QStringLiteral("仕入金額（製品製造原価）"),
                                            f.PurchasesOfMonths(), PurchaseSlots());
    const std::int64_t subtotal = page.Add(Number(4), QStringLiteral("小計"), opening + purchases);
    const std::int64_t closing =
        page.Add(Number(5), QStringLiteral("期末商品（製品）棚卸高"), f.closingStock, {59});
    const std::int64_t cost = page.Add(Number(6), QStringLiteral("差引原価"), subtotal - closing);
    const std::int64_t gross = page.Add(Number(7), QStringLiteral("差引金額"), sales - cost);

    std::int64_t expenses = 0;
    auto addExpenseLine = [&](const ExpenseLine& line) {
        expenses +=
            page.Add(Number(line.blue), line.caption, f.Line(line.blue), f.SlotsOfLine(line.blue));
    };
    for (const ExpenseLine& line : ExpenseLines())
        if (line.blue < kBlueFirstBlank) addExpenseLine(line);
    for (int i = 0; i < kBlueBlankCount; ++i) {
        const bool used = i < int(f.placement.blankSlots.size());
        const int slot = used ? f.placement.blankSlots[i] : -1;
        expenses += page.Add(
            Number(kBlueFirstBlank + i), used ? SlotCaption(figures.end, slot) : QString(),
            used ? f.blankAmounts[i] : 0, used ? std::vector<int>{slot} : std::vector<int>{});
    }
    addExpenseLine(*ExpenseLineOfBlueNumber(kBlueMisc));
    page.Add(Number(32), QStringLiteral("計"), expenses);
    const std::int64_t net = page.Add(Number(33), QStringLiteral("差引金額"), gross - expenses);

    // 各種引当金・準備金等: the chart has no slot for a reversal (繰戻額等); a
    // provision (繰入額等) is an expense slot moved to ㊴.
    const std::int64_t reversals = page.Add(Number(34), QStringLiteral("貸倒引当金"), 0) +
                                   page.Add(Number(35), QString(), 0) +
                                   page.Add(Number(36), QString(), 0);
    page.Add(Number(37), QStringLiteral("計"), reversals);
    std::int64_t provisions = 0;
    for (int blue : {kBlueFamilyWages, kBlueAllowance}) {
        const ExpenseLine& line = *ExpenseLineOfBlueNumber(blue);
        provisions += page.Add(Number(blue), line.caption, f.Line(blue), f.SlotsOfLine(blue));
    }
    provisions += page.Add(Number(40), QString(), 0) + page.Add(Number(41), QString(), 0);
    page.Add(Number(42), QStringLiteral("計"), provisions);
    const std::int64_t before = page.Add(Number(43), QStringLiteral("青色申告特別控除前の所得金額"),
                                         net + reversals - provisions);
    const std::int64_t deduction = page.Add(Number(44), QStringLiteral("青色申告特別控除額"),
                                            BlueDeduction(settings.blueDeduction, before));
    page.Add(Number(45), QStringLiteral("所得金額"), before - deduction);
    return {sales, before};
}

void AddMonthlyTable(Statements& out, const IndividualFigures& f) {
    PageBuilder page(out, QStringLiteral("2"), QStringLiteral("月別売上（収入）金額及び仕入金額"),
                     {QStringLiteral("売上（収入）金額"), QStringLiteral("仕入金額")});
    for (int m = 0; m < 12; ++m)
        page.AddRow(Number(m + 1), QStringLiteral("%1月").arg(m + 1), {f.sales[m], f.purchases[m]},
                    {});
    page.AddRow({}, QStringLiteral("家事消費等"), {f.homeUse, 0}, {kHomeUseSlot});
    page.AddRow({}, QStringLiteral("雑収入"), {f.otherIncome, 0}, OtherIncomeSlots());
    page.AddRow({}, QStringLiteral("計"),
                {f.SalesOfMonths() + f.homeUse + f.otherIncome, f.PurchasesOfMonths()});
}

void AddBalanceSheet(Statements& out, const PeriodFigures& figures, std::int64_t incomeBefore) {
    const QStringList columns = {QStringLiteral("期首"), QStringLiteral("期末")};
    auto rowOf = [&](const std::vector<int>& sources, int sign) {
        Fixed4 start, end;
        for (int slot : sources) {
            start += figures.Opening(slot);
            end += figures.Closing(slot);
        }
        return std::vector<std::int64_t>{sign * Yen(start), sign * Yen(end)};
    };
    auto nonZero = [](const std::vector<std::int64_t>& amounts) {
        return amounts[0] != 0 || amounts[1] != 0;
    };
    std::int64_t startTotal = 0, endTotal = 0;
    auto add = [&](PageBuilder& page, const QString& caption, const std::vector<int>& sources,
                   int sign) {
        const std::vector<std::int64_t> amounts = rowOf(sources, sign);
        startTotal += amounts[0];
        endTotal += amounts[1];
        page.AddRow({}, caption, amounts, sources);
    };
    auto addOwnRows = [&](PageBuilder& page, int first, int last) {
        for (int slot = first; slot <= last; ++slot)
            if (!IsBalanceRowSlot(slot) && nonZero(rowOf({slot}, 1)))
                add(page, SlotCaption(figures.end, slot), {slot}, 1);
    };
    {
        PageBuilder page(out, QStringLiteral("4"), QStringLiteral("貸借対照表（資産の部）"),
                         columns);
        for (const BalanceRow& row : BalanceAssetRows()) add(page, row.caption, row.sources, 1);
        addOwnRows(page, 0, 18);
        add(page, QStringLiteral("事業主貸"), {19}, 1);
        page.AddRow({}, QStringLiteral("合計"), {startTotal, endTotal});
    }
    startTotal = endTotal = 0;
    {
        PageBuilder page(out, QStringLiteral("4"), QStringLiteral("貸借対照表（負債・資本の部）"),
                         columns);
        for (const BalanceRow& row : BalanceLiabilityRows()) add(page, row.caption, row.sources, 1);
        addOwnRows(page, 20, 37);
        add(page, QStringLiteral("貸倒引当金"), {13}, -1);
        add(page, QStringLiteral("事業主借"), {38}, 1);
        add(page, QStringLiteral("元入金"), {39, 85}, 1);
        // At the start the year's income is still to come; a period that starts
        // later carries the income of the months before it here.
        const std::int64_t before = figures.startsLater ? Yen(figures.StartLine(9)) : 0;
        const std::vector<std::int64_t> income = {before, before + incomeBefore};
        startTotal += income[0];
        endTotal += income[1];
        page.AddRow({}, QStringLiteral("青色申告特別控除前の所得金額"), income);
        page.AddRow({}, QStringLiteral("合計"), {startTotal, endTotal});
    }
}

}  // namespace

std::int64_t BlueDeduction(int choiceTenThousands, std::int64_t incomeBefore) {
    if (choiceTenThousands != 65 && choiceTenThousands != 55 && choiceTenThousands != 10) return 0;
    const std::int64_t chosen = std::int64_t{choiceTenThousands} * 10000;
    if (incomeBefore <= 0) return 0;
    return std::min(chosen, incomeBefore);
}

Statements ComputeBlueReturn(const Journal& journal, const PeriodFigures& figures,
                             const StatementsSettings& settings) {
    Statements out;
    out.form = StatementForm::Blue;
    out.from = figures.from;
    out.to = figures.to;
    const IndividualFigures f =
        ComputeIndividualFigures(journal, figures, settings, kBlueBlankCount);
    const PageOne one = AddPageOne(out, f, figures, settings);
    AddMonthlyTable(out, f);
    AddWageBreakdown(out, QStringLiteral("2"), QStringLiteral("給料賃金の内訳"), settings.wages,
                     f.Line(20), f.SlotsOfLine(20));
    AddWageBreakdown(out, QStringLiteral("2"), QStringLiteral("専従者給与の内訳"),
                     settings.familyWages, f.Line(kBlueFamilyWages),
                     f.SlotsOfLine(kBlueFamilyWages));
    AddEnteredBreakdown(out, QStringLiteral("3"), QStringLiteral("地代家賃の内訳"), settings.rent);
    AddEnteredBreakdown(out, QStringLiteral("3"), QStringLiteral("利子割引料の内訳"),
                        settings.interest);
    AddBalanceSheet(out, figures, one.incomeBefore);
    return out;
}

}  // namespace tovmira::statements
