#pragma once

#include "statements/period_figures.h"
#include "statements/statement.h"

namespace tovmira::statements {

// The 決算報告書 of a corporation from the corporate chart: 貸借対照表 (資産の部,
// 負債の部, 純資産の部), 損益計算書 (売上高 to 当期純利益), 販売費及び一般管理費
// 内訳書 and 株主資本等変動計算書 (当期首残高, 当期変動額, 当期末残高).
//
// Divisions and captions follow 会社計算規則: 貸借対照表 第72条-第76条 (資産の部 in
// 流動資産, 固定資産 (有形固定資産, 無形固定資産, 投資その他の資産) and 繰延資産;
// 負債の部 in 流動負債 and 固定負債; 純資産の部 with 株主資本: 資本金, 資本剰余金
// (資本準備金), 利益剰余金 (利益準備金, その他利益剰余金)); 損益計算書 第87条-第94条
// (a profit line below zero is shown as the loss, 売上総損失金額 and so on, e.g.
// 営業損失); 株主資本等変動計算書 第96条. The article numbers are as remembered
// from the regulation and standard model forms (経団連ひな型), not checked against
// the statute text in this work.
//
// An account has a line when it holds a figure; the total of a part of the balance
// sheet (有形固定資産合計, 繰延資産合計 ...) is left out when zero, the main totals
// never.
Statements ComputeCorporateStatements(const PeriodFigures& figures);

}  // namespace tovmira::statements
