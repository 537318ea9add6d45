#include <gtest/gtest.h>

#include "model/output_commands.h"
#include "model/output_fixture.h"

using namespace tovmira;
using namespace tovmira::output_test;

namespace {

const QString kPdf = QStringLiteral("/home/u/Documents/会社A2024-仕訳日記帳.pdf");

// The print and tax buttons as the window presses them, over a printer that may
// write files.
class PrintedFileTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        SetRows(DailyRows(3));
        state.screens().SetPeriodEnd(QStringLiteral("2024/04/03"));
        forms.onTax = [](TaxSummaryForm& form) { EXPECT_TRUE(form.PressPrint()); };
    }

    RecordingOpener opener;
    OutputCommands commands{state, printer, opener, forms};
};

}  // namespace

TEST_F(PrintedFileTest, AFileWrittenByThePrintOrTaxButtonIsOpenedAndPaperIsNot) {
    struct Case {
        const char* what;
        QString writes;
        std::function<void(OutputCommands&)> press;
        QStringList opened;
    };
    const Case cases[] = {
        {"journal on paper", {}, [](OutputCommands& c) { c.PrintReport(); }, {}},
        {"journal to a file", kPdf, [](OutputCommands& c) { c.PrintReport(); }, {kPdf}},
        {"tax window on paper", {}, [](OutputCommands& c) { c.ShowTaxSummary(); }, {}},
        {"tax window to a file", kPdf, [](OutputCommands& c) { c.ShowTaxSummary(); }, {kPdf}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opener.opened.clear();
        printer.writesFile = c.writes;
        c.press(commands);
        EXPECT_EQ(opener.opened, c.opened);
    }
    // A print cancelled in the dialog writes nothing, and the file of the earlier
    // printout is not opened again.
    opener.opened.clear();
    forms.onPrint = [](PrintForm& form) { form.PressCancel(); };
    commands.PrintReport();
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(PrintedFileTest, AFileNoProgramOpensIsNamedWhereItWasWritten) {
    printer.writesFile = kPdf;
    opener.opens = false;
    dialogs.Expect(
        Box(kPdf + QStringLiteral(" を書き出しましたが、開くプログラムを起動できませんでした"),
            MessageIcon::Warning, QStringLiteral("印刷")));
    commands.PrintReport();
    EXPECT_EQ(opener.opened, QStringList{kPdf});
}
