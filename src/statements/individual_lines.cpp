#include "statements/individual_lines.h"

namespace tovmira::statements {

const std::vector<ExpenseLine>& ExpenseLines() {
    static const std::vector<ExpenseLine> lines = {
        {8, QStringLiteral("17イ"), QStringLiteral("租税公課"), 77},
        {9, QStringLiteral("17ロ"), QStringLiteral("荷造運賃"), 65},
        {10, QStringLiteral("17ハ"), QStringLiteral("水道光熱費"), 62},
        {11, QStringLiteral("17ニ"), QStringLiteral("旅費交通費"), 64},
        {12, QStringLiteral("17ホ"), QStringLiteral("通信費"), 63},
        {13, QStringLiteral("17ヘ"), QStringLiteral("広告宣伝費"), 66},
        {14, QStringLiteral("17ト"), QStringLiteral("接待交際費"), 72},
        {15, QStringLiteral("17チ"), QStringLiteral("損害保険料"), 68},
        {16, QStringLiteral("17リ"), QStringLiteral("修繕費"), 71},
        {17, QStringLiteral("17ヌ"), QStringLiteral("消耗品費"), 70},
        {18, QStringLiteral("13"), QStringLiteral("減価償却費"), 78},
        {19, QStringLiteral("17ル"), QStringLiteral("福利厚生費"), 75},
        {20, QStringLiteral("11"), QStringLiteral("給料賃金"), 60},
        {21, QStringLiteral("12"), QStringLiteral("外注工賃"), 67},
        {22, QStringLiteral("16"), QStringLiteral("利子割引料"), 69},
        {23, QStringLiteral("15"), QStringLiteral("地代家賃"), 61},
        {24, QStringLiteral("14"), QStringLiteral("貸倒金"), 79},
        {kBlueMisc, QStringLiteral("17タ"), QStringLiteral("雑費"), 74},
        // Below the expenses: not part of ㉜ 計. The white form has neither line:
        // its 専従者控除 is a figure of the law, not the wages paid.
        {kBlueFamilyWages, QString(), QStringLiteral("専従者給与"), 73},
        {kBlueAllowance, QString(), QStringLiteral("貸倒引当金"), -1},
    };
    return lines;
}

const ExpenseLine* ExpenseLineOfBlueNumber(int blue) {
    for (const ExpenseLine& line : ExpenseLines())
        if (line.blue == blue) return &line;
    return nullptr;
}

bool IsIndividualExpenseSlot(int slot) {
    return (slot >= 60 && slot <= 79) || slot == 81 || slot == 83 || slot == 84;
}

ExpensePlacement PlaceExpenseSlots(const std::map<int, int>& moves,
                                   const std::function<bool(int)>& hasFigure, int blankCount) {
    ExpensePlacement placement;
    for (int slot = 0; slot <= 86; ++slot) {
        if (!IsIndividualExpenseSlot(slot)) continue;
        int line = 0;
        if (const auto moved = moves.find(slot);
            moved != moves.end() && ExpenseLineOfBlueNumber(moved->second))
            line = moved->second;
        for (const ExpenseLine& e : ExpenseLines())
            if (line == 0 && e.slot == slot) line = e.blue;
        if (line != 0) {
            placement.slotsOfLine[line].push_back(slot);
            continue;
        }
        if (!hasFigure(slot)) continue;
        if (int(placement.blankSlots.size()) < blankCount)
            placement.blankSlots.push_back(slot);
        else
            placement.slotsOfLine[kBlueMisc].push_back(slot);
    }
    return placement;
}

const std::vector<BalanceRow>& BalanceAssetRows() {
    static const std::vector<BalanceRow> rows = {
        {QStringLiteral("現金"), {0}},
        {QStringLiteral("当座預金"), {2}},
        {QStringLiteral("定期預金"), {3}},
        {QStringLiteral("その他の預金"), {1, 4, 5}},
        {QStringLiteral("受取手形"), {7}},
        {QStringLiteral("売掛金"), {8}},
        {QStringLiteral("有価証券"), {11}},
        {QStringLiteral("棚卸資産"), {9}},
        {QStringLiteral("前払金"), {}},
        {QStringLiteral("貸付金"), {12}},
        // The chart keeps fixed assets in one slot (有形固定資産); it takes a row of
        // its own until the asset register splits it by kind.
        {QStringLiteral("建物"), {}},
        {QStringLiteral("建物附属設備"), {}},
        {QStringLiteral("機械装置"), {}},
        {QStringLiteral("車両運搬具"), {}},
        {QStringLiteral("工具器具備品"), {}},
        {QStringLiteral("土地"), {}},
    };
    return rows;
}

const std::vector<BalanceRow>& BalanceLiabilityRows() {
    static const std::vector<BalanceRow> rows = {
        {QStringLiteral("支払手形"), {20}},   {QStringLiteral("買掛金"), {21}},
        {QStringLiteral("借入金"), {23, 25}}, {QStringLiteral("未払金"), {27}},
        {QStringLiteral("前受金"), {35}},     {QStringLiteral("預り金"), {28}},
    };
    return rows;
}

bool IsBalanceRowSlot(int slot) {
    for (const auto* rows : {&BalanceAssetRows(), &BalanceLiabilityRows()})
        for (const BalanceRow& row : *rows)
            for (int s : row.sources)
                if (s == slot) return true;
    // 貸倒引当金, 事業主貸, 事業主借, 元入金 and slot 85 have rows of their own.
    return slot == 13 || slot == 19 || slot == 38 || slot == 39 || slot == 85;
}

}  // namespace tovmira::statements
