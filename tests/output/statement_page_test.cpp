#include "output/statement_page.h"

#include <gtest/gtest.h>

#include <cmath>

#include "books/account_lists.h"
#include "output/screen_texts.h"
#include "platform/recording_printer.h"

using namespace tovmira;

namespace {

constexpr double kRight = 91.017;

bool Near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

// The texts placed at a row, left to right as printed.
QStringList TextsAt(const RecordingPrinter& printer, double x, double y) {
    QStringList texts;
    for (const PrinterOperation& op : printer.PlacedTexts())
        if (Near(op.a, x) && Near(op.b, y)) texts << op.text;
    return texts;
}

bool RuleAt(const RecordingPrinter& printer, double x, double y) {
    for (const PrinterOperation& op : printer.DrawnLines())
        if (Near(op.a, x) && Near(op.b, y) && Near(op.c, x + 90.164) && Near(op.d, y)) return true;
    return false;
}

class StatementPage : public ::testing::Test {
protected:
    // The panel numbers the listed slots.
    void SetUp() override { RebuildAccountItems(chart, kCorporate); }
    void Print(double printableWidth) {
        printer.printableWidth = printableWidth;
        LineReport report(printer, {QStringLiteral("会社A2024"), kTrialBalanceScreen, {}});
        ASSERT_TRUE(PrintStatementPage(report, chart));
    }
    AccountChart chart = AccountChart::BuiltIn();
    RecordingPrinter printer;
};

}  // namespace

TEST_F(StatementPage, OffsetFollowsThePrintableWidth) {
    struct Case {
        double width;
        double offset;
    };
    for (const Case& c : {Case{199.5, 11.5}, Case{203, 15}, Case{210, 15}, Case{190, 2}}) {
        SCOPED_TRACE(c.width);
        printer.Clear();
        Print(c.width);
        EXPECT_EQ(TextsAt(printer, c.offset, 24.765), QStringList{chart.titles[0]});
        EXPECT_EQ(TextsAt(printer, c.offset + kRight + 74.083, 28.575),
                  QStringList{QStringLiteral("当期残高")});
    }
}

TEST_F(StatementPage, HeadThenSlotsAndGroupsAtTheirRowsAtEightPoints) {
    chart.accounts[0].opening = QStringLiteral("800");
    chart.accounts[85].balance = QStringLiteral("-1500");
    chart.groups[12].caption = QStringLiteral("■繰越利益剰余金");
    Print(210);
    const QStringList head = printer.PageLines().value(0).mid(0, 9);
    EXPECT_EQ(head[0], QString(90, u' ') + QStringLiteral("1 ページ"));
    EXPECT_EQ(head[1], QStringLiteral("\t会社A2024"));
    EXPECT_EQ(head[5], QStringLiteral("\t【　　試　　算　　表　　】"));
    // No column heading and no rule follow the title on this page.
    EXPECT_EQ(head.mid(6, 3), QStringList(3, QString()));
    const auto sizeChange = std::find_if(
        printer.operations.begin(), printer.operations.end(),
        [](const PrinterOperation& op) { return op.kind == PrinterOperation::Kind::SetFontSize; });
    ASSERT_NE(sizeChange, printer.operations.end());
    EXPECT_EQ(sizeChange->a, 8);

    EXPECT_EQ(TextsAt(printer, 15, 32.385), QStringList{QStringLiteral("00")});
    EXPECT_EQ(TextsAt(printer, 15 + 4.233, 32.385), QStringList{QStringLiteral("現金")});
    EXPECT_EQ(TextsAt(printer, 15 + 29.633, 32.385), QStringList{QStringLiteral("       800")});
    EXPECT_EQ(TextsAt(printer, 15, 32.385 + 3.81 * 19), QStringList{QStringLiteral("19")});
    EXPECT_EQ(TextsAt(printer, 15 + kRight, 251.46), QStringList{QStringLiteral("85")});
    EXPECT_EQ(TextsAt(printer, 15 + kRight + 74.083, 251.46),
              QStringList{QStringLiteral("     -1500")});
    EXPECT_EQ(TextsAt(printer, 15, 175.26 + 3.81 * 9), QStringList{QStringLiteral("59")});
    EXPECT_EQ(TextsAt(printer, 15 + kRight, 255.27), QStringList{chart.groups[12].caption});
    EXPECT_EQ(TextsAt(printer, 15, 125.73), QStringList{chart.titles[1]});
    // Slot 86 has no place on the page.
    for (const PrinterOperation& op : printer.PlacedTexts())
        EXPECT_NE(op.text, QStringLiteral("86"));
}

TEST_F(StatementPage, HiddenLinesPrintNothingButTheBlockRulesStay) {
    chart.groups[3].visible = false;  // left block, 213.36
    chart.accounts[40].visible = false;
    Print(210);
    EXPECT_TRUE(TextsAt(printer, 15, 213.36).isEmpty());
    EXPECT_FALSE(RuleAt(printer, 15, 213.36));
    EXPECT_TRUE(RuleAt(printer, 15 + kRight, 213.36));  // group 6 at the same height
    EXPECT_TRUE(TextsAt(printer, 15, 133.35).isEmpty());
    for (double y : {32.385, 133.35}) {
        EXPECT_TRUE(RuleAt(printer, 15, y));
        EXPECT_TRUE(RuleAt(printer, 15 + kRight, y));
    }
    EXPECT_TRUE(RuleAt(printer, 15, 217.17));  // group 5
    EXPECT_EQ(printer.DrawnLines().size(), 12u + 4u);
}

TEST_F(StatementPage, AmountsLongerThanTheColumnArePrintedWholeEndingInItsLastCell) {
    chart.accounts[0].balance = QStringLiteral("12345678901");
    chart.accounts[1].balance = QStringLiteral("-123456789");
    Print(210);
    const double cell = 8 / 72.0 * 25.4 / 2;
    EXPECT_EQ(TextsAt(printer, 15 + 74.083 - cell, 32.385),
              QStringList{QStringLiteral("12345678901")});
    EXPECT_EQ(TextsAt(printer, 15 + 74.083, 32.385 + 3.81),
              QStringList{QStringLiteral("-123456789")});
}
