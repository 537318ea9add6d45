#include "model/tax_summary.h"

#include <gtest/gtest.h>

#include "model/output_fixture.h"
#include "model/print_report.h"

using namespace tovmira;
using namespace tovmira::output_test;

namespace {

class TaxSummaryTest : public OutputTest {
protected:
    void Show() { ShowTaxSummary(state, printer, forms); }
};

}  // namespace

TEST_F(TaxSummaryTest, AnEmptyJournalOpensNothingAndAPeriodEndThatIsNoDateIsTold) {
    Show();
    EXPECT_EQ(forms.taxFormsShown, 0);

    SetRows(DailyRows(2));
    state.screens().SetPeriodEnd(QStringLiteral("2024/02/30"));
    dialogs.Expect(Box(QStringLiteral("期間の終わりの日付が正しくありません。入力し直して下さい"),
                       MessageIcon::Warning, kMainWindowCaption));
    Show();
    EXPECT_EQ(forms.taxFormsShown, 0);
}

TEST_F(TaxSummaryTest, WindowShowsTheFiguresUpToThePeriodEndAndPrintsThem) {
    SetRows({test::Row(QStringLiteral("2024/04/01"), QStringLiteral("1234567"), 0, 40,
                       QStringLiteral("摘要"), QStringLiteral("課売10")),
             test::Row(QStringLiteral("2024/04/02"), QStringLiteral("300"), 61, 0,
                       QStringLiteral("摘要"), QStringLiteral("課仕")),
             test::Row(QStringLiteral("2024/04/03"), QStringLiteral("9999999999"), 0, 46,
                       QStringLiteral("摘要"), QStringLiteral("非売")),
             test::Row(QStringLiteral("2024/04/03"), QStringLiteral("9999999999"), 0, 46,
                       QStringLiteral("摘要"), QStringLiteral("非売")),
             test::Row(QStringLiteral("2024/04/04"), QStringLiteral("999"), 0, 40,
                       QStringLiteral("摘要"), QStringLiteral("課売10"))});
    state.screens().SetPeriodEnd(QStringLiteral("2024/04/03"));
    forms.onTax = [](TaxSummaryForm& form) {
        EXPECT_EQ(form.Caption(0), QStringLiteral("課税売上高　　　　　　　10%"));
        EXPECT_EQ(form.FigureText(0), QStringLiteral("1234567"));
        EXPECT_EQ(form.FigureText(5), QStringLiteral("300"));
        EXPECT_TRUE(form.PressPrint());
    };
    Show();
    ASSERT_EQ(forms.taxFormsShown, 1);
    // The printout goes to the system's default printer: the dialog has not been used.
    EXPECT_EQ(printer.current, QStringLiteral("B"));
    EXPECT_EQ(printer.documentsEnded, 1);
    const QStringList lines = printer.PageLines().value(0);
    ASSERT_EQ(lines.size(), 10 + 12 + 1);
    EXPECT_EQ(lines.mid(0, 10),
              (QStringList{QString(), QStringLiteral("\t会社A2024"), QString(), QString(),
                           QString(), QStringLiteral("\t【　消費税関係計算　】"), QString(),
                           QString(), QString(), u'\t' + QString(110, u'-')}));
    EXPECT_EQ(lines[10], QStringLiteral("\t課税売上高　　　　　　　10%\t   1234567"));
    EXPECT_EQ(lines[15], QStringLiteral("\t課税仕入の金額　　　　　 8%\t       300"));
    EXPECT_EQ(lines[16], QStringLiteral("\t仕入対価の返還等の金額　10%\t         0"));
    // A figure wider than its column is printed whole.
    EXPECT_EQ(lines[20], QStringLiteral("\t非課税売上高　　　　　　   \t19999999998"));
    EXPECT_EQ(lines[22], u'\t' + QString(110, u'-'));
}

TEST_F(TaxSummaryTest, PrintoutFollowsThePrinterChosenInThePrintDialogAndReportsFailure) {
    SetRows(DailyRows(2));
    state.screens().SetPeriodEnd(QStringLiteral("2024/04/02"));
    forms.onPrint = [](PrintForm& f) {
        f.SelectPrinter(0);
        f.PressCancel();
    };
    PrintReport(state, form, printer, forms);
    EXPECT_EQ(printer.current, QStringLiteral("A"));

    printer.fails = [](const PrinterOperation& op) {
        return op.kind == PrinterOperation::Kind::EndDocument;
    };
    forms.onTax = [](TaxSummaryForm& f) { EXPECT_FALSE(f.PressPrint()); };
    dialogs.Expect(Box(QStringLiteral("ご指定のプリンタは何らかの原因で正しく印刷できません\r\n"
                                      "印刷を中止します"),
                       MessageIcon::Critical, kMainWindowCaption));
    Show();
    EXPECT_EQ(printer.documentsAborted, 1);
}
