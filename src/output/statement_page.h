#pragma once

#include "books/account_chart.h"
#include "output/line_pages.h"

namespace tovmira {

// The statement page in millimetres from the printable area's top left corner:
// the trial-balance panel at nine tenths of its height, balance sheet above,
// profit-and-loss (or income-and-expenditure) statement below.
namespace statement_page {
inline constexpr double kRightBlock = 91.017;
inline constexpr double kNameColumn = 4.233;
inline constexpr double kAmountColumns[4] = {29.633, 44.450, 59.267, 74.083};
// The rules run from the block start to 1 mm beyond the balance column.
inline constexpr double kRuleLength = 90.164;
inline constexpr double kRowStep = 3.81;
inline constexpr double kFontSize = 8;

// The left edge of the page: 15 mm, less what the printable width falls short of
// 203 mm.
double HorizontalOffset(double printableWidth);

struct RowPlace {
    double block = 0;  // the block's start
    double y = 0;
};
RowPlace SlotPlace(int slot);  // slots 0-85
RowPlace GroupPlace(int group);
}  // namespace statement_page

// The head of page 1, then at 8 points the two titles, the column headings, every
// visible slot 00-85 and statement line with its amounts, and the rules under the
// visible statement lines and above slots 00, 20, 40 and 60.
bool PrintStatementPage(LineReport& report, const AccountChart& chart);

}  // namespace tovmira
