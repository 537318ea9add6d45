#include "shell/reports/statements_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "shell/desktop_fixture.h"
#include "shell/image_button.h"
#include "shell/toolbar_button.h"
#include "shell/top_strip.h"
#include "statements/statements_fixture.h"
#include "statements/statements_form.h"
#include "statements/statements_settings.h"
#include "support/scripted_dialogs.h"

using namespace tovmira;
using statements::Breakdown;
using statements::StatementForm;
using statements::StatementsForm;

namespace {

class StatementsWindowTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        StartProgram(false);
    }
    static void Press(QWidget* dialog, const char* name) {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
    }
};

// The captions of a page table's first column pairs: the caption column's texts.
QStringList Captions(const QTableWidget* table) {
    QStringList captions;
    for (int r = 0; r < table->rowCount(); ++r)
        if (const QTableWidgetItem* item = table->item(r, 1)) captions << item->text();
    return captions;
}

QString AmountOf(const QTableWidget* table, const QString& caption, int column = 0) {
    for (int r = 0; r < table->rowCount(); ++r)
        if (const QTableWidgetItem* item = table->item(r, 1); item && item->text() == caption)
            if (const QTableWidgetItem* amount = table->item(r, 2 + column)) return amount->text();
    return {};
}

}  // namespace

// The toolbar button opens the statements of the open books; the company typed is
// kept for the file with the save button.
TEST_F(StatementsWindowTest, ToolbarButtonShowsThePagesAndSavesTheCompany) {
    test::ModalScript script;
    script.Then([&](QWidget* dialog) {
        auto* window = qobject_cast<StatementsWindow*>(dialog);
        ASSERT_TRUE(window) << "not the statements window";
        EXPECT_EQ(window->windowTitle(), StatementsForm::kCaption);
        EXPECT_EQ(window->companyBox()->text(), QStringLiteral("山田商店"));
        ASSERT_GE(window->tabs()->count(), 1);
        int pages = 0;
        while (window->pageTable(pages)) ++pages;
        EXPECT_GE(pages, 1);
        for (int tab = 0; tab < pages; ++tab)
            EXPECT_FALSE(Captions(window->pageTable(tab)).isEmpty()) << tab;
        window->companyBox()->setText(QStringLiteral("山田商店 本店"));
        emit window->companyBox()->editingFinished();
        Press(dialog, "CommandSave");
        Press(dialog, "CommandClose");
    });
    window().topStrip()->imageButton(IndexOf(ToolbarButton::Statements))->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.unexpected(), 0);
    const statements::StatementsSettingsRead read = statements::ReadStatementsSettings(
        statements::StatementsSettingsPath(program->locations(), kBooks));
    EXPECT_TRUE(read.found());
    EXPECT_EQ(read.settings.company, QStringLiteral("山田商店 本店"));
}

// The entries tab of the blue form: a wage row typed in the table shows on page 2,
// the deduction box changes
// line 44, and the white form is chosen in the form box.
TEST(StatementsWindowEntries, TypedRowsAndChoicesShowOnThePages) {
    test::ScriptedDialogs dialogs;
    const Books books = test::ShopYear();
    StatementsForm form(
        {[&books](StatementForm shown, const statements::StatementsSettings& settings) {
             return statements::ComputeStatements(shown, books, {}, settings,
                                                  QStringLiteral("山田商店"));
         },
         kIndividual,
         books.chart,
         QStringLiteral("山田商店2024"),
         QString(),
         dialogs,
         {}},
        test::ShopSettings());
    StatementsWindow window(form);
    window.show();
    QApplication::processEvents();

    ASSERT_EQ(window.formBox()->count(), 2);
    EXPECT_TRUE(window.deductionBox()->isVisible());
    // Pages 1 to 4, then the entries.
    EXPECT_EQ(window.tabs()->tabText(0), QStringLiteral("1ページ"));
    EXPECT_EQ(window.tabs()->tabText(3), QStringLiteral("4ページ"));
    EXPECT_EQ(window.tabs()->tabText(4), QStringLiteral("入力（内訳・予算）"));
    EXPECT_EQ(AmountOf(window.pageTable(0), QStringLiteral("青色申告特別控除額")),
              QStringLiteral("175,000"));

    window.deductionBox()->setCurrentIndex(window.deductionBox()->findData(10));
    emit window.deductionBox()->activated(window.deductionBox()->currentIndex());
    EXPECT_EQ(AmountOf(window.pageTable(0), QStringLiteral("青色申告特別控除額")),
              QStringLiteral("100,000"));

    auto* wages =
        window.findChild<QWidget*>(QStringLiteral("Breakdown%1").arg(int(Breakdown::Wages)));
    ASSERT_TRUE(wages);
    auto* rows = wages->findChild<QTableWidget*>(QStringLiteral("BreakdownRows"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 1);
    wages->findChild<QPushButton*>(QStringLiteral("CommandAddRow"))->click();
    ASSERT_EQ(rows->rowCount(), 2);
    rows->item(1, 0)->setText(QStringLiteral("佐藤次郎"));
    rows->item(1, 2)->setText(QStringLiteral("20000"));
    EXPECT_EQ(rows->item(1, 2)->text(), QStringLiteral("20,000"));
    EXPECT_EQ(form.Rows(Breakdown::Wages)[1].amount, 20000);
    const QStringList page2 = Captions(window.pageTable(1));
    EXPECT_TRUE(page2.contains(QStringLiteral("佐藤次郎"))) << page2.join(u'|').toStdString();
    EXPECT_FALSE(page2.contains(QStringLiteral("その他")));

    // 雑費 (slot 74) moved to 消耗品費 with its row's box.
    auto* moves = window.findChild<QTableWidget*>(QStringLiteral("MoveRows"));
    ASSERT_TRUE(moves);
    QComboBox* line74 = nullptr;
    for (int r = 0; r < moves->rowCount(); ++r)
        if (moves->item(r, 0)->text() == form.SlotName(74))
            line74 = qobject_cast<QComboBox*>(moves->cellWidget(r, 1));
    ASSERT_TRUE(line74);
    line74->setCurrentIndex(line74->findData(17));
    emit line74->activated(line74->currentIndex());
    EXPECT_EQ(form.MovedTo(74), 17);
    EXPECT_EQ(AmountOf(window.pageTable(0), QStringLiteral("消耗品費")), QStringLiteral("12,000"));

    // The white form has no deduction and no interest breakdown.
    window.formBox()->setCurrentIndex(window.formBox()->findData(int(StatementForm::White)));
    emit window.formBox()->activated(window.formBox()->currentIndex());
    EXPECT_EQ(form.form(), StatementForm::White);
    EXPECT_FALSE(window.deductionBox()->isVisible());
    EXPECT_FALSE(
        window.findChild<QWidget*>(QStringLiteral("Breakdown%1").arg(int(Breakdown::Interest))));

    // Closing with the edits unsaved asks; No drops them.
    dialogs.Expect({QStringLiteral("決算書の入力内容が保存されていません。保存しますか？"),
                    MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Yes,
                    StatementsForm::kTitle},
                   MessageAnswer::No);
    window.reject();
    EXPECT_FALSE(window.isVisible());
}
