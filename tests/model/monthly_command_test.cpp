#include "model/monthly_command.h"

#include <gtest/gtest.h>

#include <QDir>

#include "model/output_fixture.h"
#include "monthly/monthly_form.h"
#include "platform/cp932.h"
#include "storage/accounting_file_writer.h"
#include "support/program_run.h"

using namespace tovmira;
using namespace tovmira::output_test;

namespace {

const QString kTitle = QStringLiteral("【　月　次　推　移　表　】");

Message Question(bool exists) {
    QString text =
        QStringLiteral("デスクトップに ") + kTitle + QStringLiteral(" をCSV形式で出力します");
    if (exists)
        text += QStringLiteral("\r\nすでに ") + kTitle +
                QStringLiteral(" は出力されています。上書きしますか？");
    return {text, MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes,
            QStringLiteral("エクスポート")};
}

class MonthlyCommandTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        folders.desktopFolder = desktop.path();
        SetRows({test::Row("2024/04/05", "38500", 0, 40), test::Row("2024/04/25", "1500", 61, 1),
                 test::Row("2024/06/05", "41200", 0, 40)});
    }
    // Opens the window and presses the buttons the test gives.
    void Show(std::function<void(MonthlyForm&)> press) {
        forms.onMonthly = std::move(press);
        ShowMonthlyTable(state, printer, form, forms, opener, folders);
    }

    QTemporaryDir desktop;
    FolderInputs folders;
    RecordingOpener opener;
};

}  // namespace

TEST_F(MonthlyCommandTest, WindowShowsTheMonthsOfTheOpenBooks) {
    Show([](MonthlyForm& f) {
        EXPECT_EQ(f.table().monthCount, 3);
        EXPECT_EQ(f.table().MonthText(1), "2024/05");
        EXPECT_EQ(f.series().sales, (std::vector<double>{38500, 0, 41200}));
        EXPECT_EQ(f.ChartTitle(), QStringLiteral("月次推移グラフ　会社A2024　2024/04～2024/06"));
        EXPECT_EQ(f.Note(), QString());
    });
    EXPECT_EQ(forms.monthlyFormsShown, 1);
    EXPECT_TRUE(printer.operations.empty());
}

// The CSV button writes the table as the tool prints it with --cp932, on the desktop,
// asking first as the other exports do.
TEST_F(MonthlyCommandTest, CsvGoesToTheDesktopAsTheToolPrintsIt) {
    const QString path = QDir(desktop.path()).filePath(QStringLiteral("会社A2024-月次推移表.csv"));
    dialogs.Expect(Question(false), MessageAnswer::Yes).Expect(Question(true), MessageAnswer::No);
    Show([](MonthlyForm& f) {
        f.PressCsv();
        f.PressCsv();  // declined: the file stays
    });
    const QByteArray written = test::ReadBytes(path);
    EXPECT_TRUE(written.startsWith(EncodeCp932(u"科目,2024/04,2024/05,2024/06,合計") + "\r\n"));
    EXPECT_TRUE(written.contains(EncodeCp932(u"40売上高１,38500,0,41200,79700") + "\r\n"));
    EXPECT_EQ(opener.opened, QStringList{path});

    const QString books = QDir(dir.path()).filePath(QStringLiteral("books.dat"));
    ASSERT_TRUE(WriteAccountingFile(books, state.books()).ok);
    const test::ProgramRun run = test::RunCli({"monthly", books, "--cp932"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, written);
}

TEST_F(MonthlyCommandTest, PrintAsksForThePrinterWithTheWholeYearFixed) {
    printer.writesFile = QStringLiteral("/tmp/月次.pdf");
    forms.onPrint = [](PrintForm& f) {
        EXPECT_FALSE(f.periodEntryShown);
        EXPECT_FALSE(f.allAccountsShown);
        EXPECT_EQ(f.fixedPeriodEnd, QStringLiteral("2024/06/05"));
        f.SelectPrinter(0);
        f.PressStart();
    };
    Show([](MonthlyForm& f) { f.PressPrint(); });
    EXPECT_EQ(printer.current, QStringLiteral("A"));
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_EQ(printer.operations.front().text, QStringLiteral("会社A2024-月次推移表"));
    EXPECT_EQ(printer.pictures.size(), 1u);
    EXPECT_EQ(opener.opened, QStringList{printer.writesFile});
}

TEST_F(MonthlyCommandTest, CancelledOrFailingPrintLeavesNothing) {
    forms.onPrint = [](PrintForm& f) { f.PressCancel(); };
    Show([](MonthlyForm& f) { f.PressPrint(); });
    EXPECT_TRUE(printer.operations.empty());

    forms.onPrint = [](PrintForm& f) { f.PressStart(); };
    printer.fails = [](const PrinterOperation& op) {
        return op.kind == PrinterOperation::Kind::DrawPicture;
    };
    dialogs.Expect(Box(QStringLiteral("ご指定のプリンタは何らかの原因で正しく印刷できません\r\n"
                                      "印刷を中止します"),
                       MessageIcon::Critical, kMainWindowCaption));
    Show([](MonthlyForm& f) { f.PressPrint(); });
    EXPECT_EQ(printer.documentsEnded, 0);
    EXPECT_EQ(printer.documentsAborted, 1);
}
