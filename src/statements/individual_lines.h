#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace tovmira::statements {

// The expense lines of the individual forms and the slots of the individual chart
// that feed them: the one table of where an expense goes. The slot number decides
// (a renamed slot keeps its line); the user may move a slot to another line.
//
// Line numbers and captions of the 青色申告決算書（一般用）, page 1 (損益計算書),
// as printed on the 令和5年分 form (NTA form and its 記載の手引き
// 「青色申告決算書（一般用）の書き方」): ① 売上（収入）金額（雑収入を含む）,
// ② 期首商品（製品）棚卸高, ③ 仕入金額（製品製造原価）, ④ 小計, ⑤ 期末商品（製品）
// 棚卸高, ⑥ 差引原価, ⑦ 差引金額; expenses ⑧ 租税公課 to ㉔ 貸倒金 in the order of
// the table below, ㉕-㉚ six blank lines for the filer's own captions, ㉛ 雑費,
// ㉜ 計, ㉝ 差引金額; 各種引当金・準備金等: 繰戻額等 ㉞ 貸倒引当金, ㉟ ㊱ blank,
// ㊲ 計; 繰入額等 ㊳ 専従者給与, ㊴ 貸倒引当金, ㊵ ㊶ blank, ㊷ 計; ㊸ 青色申告特別
// 控除前の所得金額, ㊹ 青色申告特別控除額, ㊺ 所得金額.
// The 収支内訳書（一般用）, page 1: ① 売上（収入）金額, ② 家事消費, ③ その他の収入,
// ④ 計, ⑤ 期首商品（製品）棚卸高, ⑥ 仕入金額（製品製造原価）, ⑦ 小計, ⑧ 期末商品
// （製品）棚卸高, ⑨ 差引原価, ⑩ 差引金額; ⑪ 給料賃金, ⑫ 外注工賃, ⑬ 減価償却費,
// ⑭ 貸倒金, ⑮ 地代家賃, ⑯ 利子割引料, ⑰ その他の経費 (イ 租税公課 ... ル 福利
// 厚生費, blank lines, 雑費, 小計), ⑱ 経費計, ⑲ 専従者控除前の所得金額,
// ⑳ 専従者控除, ㉑ 所得金額.
// The NTA pages themselves were not at hand when this table was written: the
// numbers rest on secondary sources that reproduce the 令和5年分 form (an overlay
// of the form's fields, a maker's help page naming ㊹ 青色申告特別控除額, a
// filer's reproduction of the 収支内訳書's ⑪-㉑). The count and letters of the
// 収支内訳書's blank lines under ⑰ (ヲ ワ カ ヨ, 雑費 タ) are the least certain.
struct ExpenseLine {
    int blue;       // the blue form's number
    QString white;  // the white form's number; empty where that form has no such line
    QString caption;
    int slot;  // the slot of the individual chart that feeds it by default; -1 none
};
const std::vector<ExpenseLine>& ExpenseLines();
const ExpenseLine* ExpenseLineOfBlueNumber(int blue);

inline constexpr int kBlueFirstBlank = 25;
inline constexpr int kBlueBlankCount = 6;  // ㉕-㉚
inline constexpr int kBlueMisc = 31;       // ㉛ 雑費
inline constexpr int kBlueFamilyWages = 38;
inline constexpr int kBlueAllowance = 39;  // ㊴ 貸倒引当金 (繰入額等)
inline const QStringList kWhiteBlankLetters = {QStringLiteral("ヲ"), QStringLiteral("ワ"),
                                               QStringLiteral("カ"), QStringLiteral("ヨ")};

// Slots whose figure is an expense of the individual forms: 60-79 (経費), 81
// (雑損失), and 83 and 84, which the individual chart does not offer but a
// damaged file may fill.
bool IsIndividualExpenseSlot(int slot);

// Where the expense slots go: the slots of each named line (by blue number), and
// the slots that have a blank line of their own, in slot order. A slot with no
// line of its own and a figure takes the next blank line; when they are used up
// it goes to 雑費. A slot without a figure goes nowhere.
struct ExpensePlacement {
    std::map<int, std::vector<int>> slotsOfLine;
    std::vector<int> blankSlots;
};
ExpensePlacement PlaceExpenseSlots(const std::map<int, int>& moves,
                                   const std::function<bool(int)>& hasFigure, int blankCount);

// A row of the balance sheet on page 4 of the blue form (貸借対照表（資産負債調）),
// in the form's order, and the slots of the individual chart that feed it. Asset
// and liability slots the form has no row for take rows of their own, named by the
// slot, in the blank rows before 事業主貸 and before 貸倒引当金. 貸倒引当金 (slot 13,
// an asset slot with a credit balance) stands on the liability side as the form
// places it; 事業主借, 元入金 (with slot 85, which the individual chart does not
// use) and 青色申告特別控除前の所得金額 close that side.
struct BalanceRow {
    QString caption;
    std::vector<int> sources;
};
const std::vector<BalanceRow>& BalanceAssetRows();      // 現金 ... 土地
const std::vector<BalanceRow>& BalanceLiabilityRows();  // 支払手形 ... 預り金
bool IsBalanceRowSlot(int slot);  // the slot feeds one of the rows above, or a fixed one

}  // namespace tovmira::statements
