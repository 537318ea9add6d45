#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "output/print_form.h"
#include "output/tax_summary_form.h"
#include "platform/recording_printer.h"
#include "shell/reports/print_dialog.h"
#include "shell/reports/tax_summary_dialog.h"
#include "shell/reports/twips.h"
#include "support/scripted_dialogs.h"

using namespace tovmira;

namespace {

class PrintDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        printer.printers = {QStringLiteral("A"), QStringLiteral("B")};
        printer.current = QStringLiteral("B");
        journal.Append(QStringLiteral("2024/04/01 row"));
        journal.Append(QStringLiteral("2025/03/31 row"));
        form.setJournal(&journal);
        form.Prepare(dir.filePath(QStringLiteral("zsprttovmira")));
    }
    template <typename T>
    static T* Find(QWidget& dialog, const QString& name) {
        T* widget = dialog.findChild<T*>(name);
        EXPECT_TRUE(widget) << name.toStdString();
        return widget;
    }

    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    Journal journal;
    PrintForm form{printer, dialogs, [] { return QDate(2024, 6, 15); }};
};

}  // namespace

TEST_F(PrintDialogs, PrintDialogBindsPrinterPeriodKeysAndButtonsToItsModel) {
    form.periodStart = QStringLiteral("2024/01/31");
    form.allAccountsShown = true;
    PrintDialog dialog(form);
    dialog.show();
    auto* printers = Find<QComboBox>(dialog, QStringLiteral("ComboPrt"));
    auto* start = Find<QLineEdit>(dialog, QStringLiteral("TextPrt(0)"));
    ASSERT_TRUE(printers && start);
    EXPECT_EQ(printers->currentText(), QStringLiteral("B"));
    EXPECT_TRUE(Find<QWidget>(dialog, QStringLiteral("PictureKikan(0)"))->isVisible());
    EXPECT_FALSE(Find<QWidget>(dialog, QStringLiteral("PictureKikan(1)"))->isVisible());

    QTest::keyClick(start, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(form.periodStart, QStringLiteral("2024/02/29"));
    EXPECT_EQ(start->text(), QStringLiteral("2024/02/29"));
    start->clear();
    QTest::keyClicks(start, QStringLiteral("2024/5/1"));
    EXPECT_EQ(form.periodStart, QStringLiteral("2024/5/1"));

    Find<QPushButton>(dialog, QStringLiteral("CommandKikan"))->click();
    EXPECT_EQ(start->text(), QStringLiteral("2024/04/01"));
    EXPECT_EQ(Find<QLineEdit>(dialog, QStringLiteral("TextPrt(1)"))->text(),
              QStringLiteral("2025/03/31"));

    emit printers->activated(0);
    EXPECT_EQ(form.SelectedPrinterName(), QStringLiteral("A"));
    Find<QPushButton>(dialog, QStringLiteral("Command2"))->click();
    EXPECT_EQ(printer.propertiesShown, QStringList{QStringLiteral("A")});
    Find<QCheckBox>(dialog, QStringLiteral("CheckPrt"))->click();
    EXPECT_TRUE(form.allAccounts);

    Find<QPushButton>(dialog, QStringLiteral("CommandPrt(0)"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(form.started());
    EXPECT_EQ(printer.current, QStringLiteral("A"));
}

TEST_F(PrintDialogs, TrialBalanceShowsTheFixedPeriodAndEscapeCancels) {
    form.periodEntryShown = false;
    form.fixedPeriodEnd = QStringLiteral("2025/03/31");
    PrintDialog dialog(form);
    dialog.show();
    EXPECT_FALSE(Find<QWidget>(dialog, QStringLiteral("PictureKikan(0)"))->isVisible());
    EXPECT_EQ(Find<QLabel>(dialog, QStringLiteral("LabelKikan"))->text(),
              QStringLiteral("2025/03/31"));
    EXPECT_FALSE(Find<QCheckBox>(dialog, QStringLiteral("CheckPrt"))->isVisible());
    form.PressStart();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(form.started());
    EXPECT_FALSE(dialog.isVisible());
}

// Every caption shows whole: the red advice with all its lines, and no caption's
// end under the field or box that follows it on its row.
TEST_F(PrintDialogs, CaptionsAreSizedFromTheirFont) {
    for (const bool entry : {true, false}) {
        form.periodEntryShown = entry;
        PrintDialog dialog(form);
        dialog.show();
        auto* advice = Find<QLabel>(dialog, QStringLiteral("LabelF(1)"));
        ASSERT_TRUE(advice);
        const QRect needed = advice->fontMetrics().boundingRect(
            QRect(0, 0, advice->contentsRect().width(), 10000), Qt::TextWordWrap, advice->text());
        EXPECT_LE(needed.height(), advice->contentsRect().height());
        EXPECT_LE(advice->geometry().bottom(), Twips(1305));

        const auto expectBefore = [&](const char* caption, const char* next) {
            auto* label = Find<QLabel>(dialog, QString::fromLatin1(caption));
            auto* control = Find<QWidget>(dialog, QString::fromLatin1(next));
            ASSERT_TRUE(label && control);
            const int textRight =
                label->x() + label->fontMetrics().horizontalAdvance(label->text());
            EXPECT_LE(textRight, control->x()) << caption;
            EXPECT_LE(control->geometry().right(), control->parentWidget()->width()) << next;
            EXPECT_LE(control->parentWidget()->geometry().right(), dialog.width()) << next;
        };
        if (entry) {
            expectBefore("LabelPrt(1)", "TextPrt(0)");
            expectBefore("LabelPrt(7)", "TextPrt(1)");
            EXPECT_LE(Find<QWidget>(dialog, QStringLiteral("TextPrt(0)"))->geometry().right(),
                      Find<QWidget>(dialog, QStringLiteral("LabelPrt(7)"))->x());
        } else {
            expectBefore("LabelPrt(3)", "LabelKikan");
        }
    }
}

TEST_F(PrintDialogs, TaxWindowShowsTheFiguresAndPrints) {
    TaxFigures figures = ComputeTaxFigures(Journal(), {});
    figures[0].total = Fixed4::FromText(u"1234567");
    TaxSummaryForm tax(figures, QStringLiteral("会社A2024"), printer, dialogs);
    TaxSummaryDialog dialog(tax);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("消費税 -ミルダ"));
    EXPECT_EQ(Find<QLabel>(dialog, QStringLiteral("Label1(2)"))->text(), tax.Caption(0));
    auto* figure = Find<QLineEdit>(dialog, QStringLiteral("Text1(2)"));
    EXPECT_EQ(figure->text(), QStringLiteral("1234567"));
    EXPECT_TRUE(figure->isReadOnly());
    Find<QPushButton>(dialog, QStringLiteral("Command1"))->click();
    EXPECT_EQ(printer.documentsEnded, 1);
}
