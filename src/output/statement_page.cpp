#include "output/statement_page.h"

#include "output/print_layout.h"
#include "platform/printer.h"

namespace tovmira {

namespace statement_page {

namespace {

constexpr double kSlotRowsTop = 32.385;    // slots 00 and 20
constexpr double kProfitRowsTop = 133.35;  // slots 40 and 60
constexpr double kCostRowsTop = 175.26;    // slot 50
constexpr double kTitleRows[2] = {24.765, 125.73};
constexpr double kHeadingRows[2] = {28.575, 129.54};

// Rows of the right block below slot 79, in mm.
struct Place {
    int index;
    double y;
};
constexpr Place kLateSlots[] = {{80, 217.17}, {81, 220.98}, {82, 228.6},
                                {83, 232.41}, {84, 240.03}, {85, 251.46}};
constexpr Place kGroupRows[kGroupCount] = {
    {0, 108.585}, {1, 116.205}, {2, 171.45}, {3, 213.36},   {4, 209.55},   {5, 217.17}, {6, 213.36},
    {7, 224.79},  {8, 236.22},  {9, 243.84}, {10, 112.395}, {11, 108.585}, {12, 255.27}};
// Groups 0, 2, 3 and 5 stand in the left block.
constexpr bool kGroupLeft[kGroupCount] = {true,  false, true,  true,  false, true, false,
                                          false, false, false, false, false, false};

// The width of a half-width cell at the page's size: half an em.
double CellWidth() {
    return kFontSize / 72.0 * 25.4 / 2;
}

}  // namespace

double HorizontalOffset(double printableWidth) {
    double shortfall = printableWidth - 203;
    if (shortfall > 0) shortfall = 0;
    return shortfall + 15;
}

RowPlace SlotPlace(int slot) {
    if (slot < 20) return {0, kSlotRowsTop + kRowStep * slot};
    if (slot < 40) return {kRightBlock, kSlotRowsTop + kRowStep * (slot - 20)};
    if (slot < 50) return {0, kProfitRowsTop + kRowStep * (slot - 40)};
    if (slot < 60) return {0, kCostRowsTop + kRowStep * (slot - 50)};
    if (slot < 80) return {kRightBlock, kProfitRowsTop + kRowStep * (slot - 60)};
    for (const Place& place : kLateSlots)
        if (place.index == slot) return {kRightBlock, place.y};
    return {};
}

RowPlace GroupPlace(int group) {
    return {kGroupLeft[group] ? 0 : kRightBlock, kGroupRows[group].y};
}

}  // namespace statement_page

namespace {

using namespace statement_page;

class StatementWriter {
public:
    StatementWriter(Printer& printer, double offset) : printer_(printer), offset_(offset) {}

    bool Text(double x, double y, const QString& text) {
        return printer_.MoveTo(offset_ + x, y) && printer_.PrintText(text, false);
    }
    // An amount right-aligned in its ten cells; a longer one reaches further left so
    // that its last digit still stands in the column's last cell.
    bool Amount(double x, double y, const QString& amount) {
        const QString cells = AmountCells(amount);
        return Text(x - (cells.size() - 10) * CellWidth(), y, cells);
    }
    template <typename Fields>
    bool Amounts(double block, double y, const Fields& fields) {
        return Amount(block + kAmountColumns[0], y, fields.opening) &&
               Amount(block + kAmountColumns[1], y, fields.debit) &&
               Amount(block + kAmountColumns[2], y, fields.credit) &&
               Amount(block + kAmountColumns[3], y, fields.balance);
    }
    bool Headings(double block, double y) {
        static const QString kHeadings[5] = {QStringLiteral("勘定科目"), QStringLiteral("前期繰越"),
                                             QStringLiteral("借方金額"), QStringLiteral("貸方金額"),
                                             QStringLiteral("当期残高")};
        if (!Text(block + kNameColumn, y, kHeadings[0])) return false;
        for (int i = 0; i < 4; ++i)
            if (!Text(block + kAmountColumns[i], y, kHeadings[i + 1])) return false;
        return true;
    }
    bool Rule(const RowPlace& place) {
        return printer_.DrawLine(offset_ + place.block, place.y,
                                 offset_ + place.block + kRuleLength, place.y);
    }

private:
    Printer& printer_;
    double offset_;
};

}  // namespace

bool PrintStatementPage(LineReport& report, const AccountChart& chart) {
    Printer& printer = report.printer();
    const double offset = HorizontalOffset(printer.PrintableWidth());
    if (!report.PrintPageHeader()) return false;
    if (!printer.SetFontSize(kFontSize)) return false;
    StatementWriter out(printer, offset);

    for (int i = 0; i < 2; ++i)
        if (!out.Text(0, kTitleRows[i], chart.titles[i])) return false;
    for (double y : kHeadingRows)
        if (!out.Headings(0, y) || !out.Headings(kRightBlock, y)) return false;

    // Slot 86 has no line on the panel.
    for (int slot = 0; slot <= 85; ++slot) {
        const AccountSlot& s = chart.accounts[slot];
        if (!s.visible) continue;
        const RowPlace place = SlotPlace(slot);
        if (!out.Text(place.block, place.y, s.number) ||
            !out.Text(place.block + kNameColumn, place.y, s.name) ||
            !out.Amounts(place.block, place.y, s))
            return false;
    }
    for (int group = 0; group < kGroupCount; ++group) {
        const GroupLine& g = chart.groups[group];
        if (!g.visible) continue;
        const RowPlace place = GroupPlace(group);
        if (!out.Text(place.block, place.y, g.caption) || !out.Amounts(place.block, place.y, g))
            return false;
    }

    for (int group = 0; group < kGroupCount; ++group)
        if (chart.groups[group].visible && !out.Rule(GroupPlace(group))) return false;
    // The rules above the first row of each block are drawn whatever the slot shows.
    for (int slot : {0, 20, 40, 60})
        if (!out.Rule(SlotPlace(slot))) return false;
    return true;
}

}  // namespace tovmira
