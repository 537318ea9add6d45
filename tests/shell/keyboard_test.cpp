// The keys of the main window, pressed on the real widgets: the posting menu on the
// Menu key and Shift+F10, Enter in the template list and the file list, Delete in
// the journal, and the keys that step round the three screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "shell/desktop_fixture.h"
#include "shell/entry_panel.h"
#include "shell/file_panel.h"
#include "shell/gui_test_support.h"
#include "shell/line_list_view.h"
#include "shell/template_panel.h"
#include "shell/top_strip.h"
#include "support/books_setup.h"

using namespace tovmira;

namespace {

const QString kOther = QStringLiteral("鈴木商店2024");

class Keyboard : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        ASSERT_TRUE(
            QFile::copy(test::FixturePath(QStringLiteral("views_small.dat")), DataFile(kOther)));
        StartProgram(false);
        window().resize(1200, 820);
    }

    EntryPanelView& entry() { return *window().entryPanel(); }

    void Focus(QWidget* widget) {
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(test::WaitFor([&] { return widget->hasFocus(); }));
    }
};

}  // namespace

TEST_F(Keyboard, MenuKeyAndShiftF10OpenThePostingMenuOnTheButton) {
    QMenu* menu = entry().postMenu();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        Focus(entry().postButton());
        QTest::keyClick(entry().postButton(), k.key, k.modifiers);
        ASSERT_TRUE(test::WaitFor([&] { return menu->isVisible(); }));
        EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("修正記帳"));
        menu->close();
        ASSERT_TRUE(test::WaitFor([&] { return !menu->isVisible(); }));
    }
    EXPECT_EQ(state().books().journal.Count(), 3) << "opening the menu posts nothing";

    // The correction item chosen by keys corrects the selected row (here with the
    // row's own fields, which it says).
    ASSERT_GE(state().books().journal.Selected(), 0);
    Focus(entry().postButton());
    test::ModalScript script;
    script.Click(QStringLiteral("OK"));
    QTest::keyClick(entry().postButton(), Qt::Key_Menu);
    ASSERT_TRUE(test::WaitFor([&] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(test::WaitFor([&] { return script.done(); }));
    EXPECT_EQ(script.seen().first().text, QStringLiteral("どこも修正されていません"));
}

TEST_F(Keyboard, EnterInTheTemplateListAppliesTheTemplate) {
    test::EditBooks(state(), [](Books& books) {
        books.templateNames = {QStringLiteral("電話代"), QStringLiteral("家賃")};
        books.templateTexts = {QStringLiteral("64,00,電話代,5000,1"),
                               QStringLiteral("61,02,家賃,80000,1")};
    });
    state().entryPanel().ToggleTemplatePanel();
    QListWidget* names = window().templatePanel()->names();
    ASSERT_TRUE(test::WaitFor([&] { return names->isVisible(); }));
    Focus(names);
    QTest::keyClick(names, Qt::Key_Down);
    QTest::keyClick(names, Qt::Key_Down);
    ASSERT_EQ(names->currentRow(), 1);
    QTest::keyClick(names, Qt::Key_Return);

    EXPECT_FALSE(state().entryPanel().templatePanelVisible());
    EXPECT_EQ(entry().descriptionField()->text(), QStringLiteral("家賃"));
    EXPECT_EQ(entry().amountField()->text(), QStringLiteral("80000"));
    EXPECT_TRUE(entry().debitField()->currentText().startsWith(u"61"));
    EXPECT_TRUE(entry().creditField()->currentText().startsWith(u"02"));
    EXPECT_TRUE(test::WaitFor([&] { return entry().postButton()->hasFocus(); }));
}

TEST_F(Keyboard, EnterInTheFileListOpensTheFileChosen) {
    ASSERT_EQ(state().document().fileName(), kBooks);
    Focus(entry().dateField());
    QTest::keyClick(entry().dateField(), Qt::Key_O, Qt::ControlModifier);
    FilePanel* files = window().filePanel();
    ASSERT_TRUE(test::WaitFor([&] { return files->isVisible(); }));
    QListWidget* list = files->files();
    ASSERT_TRUE(list->hasFocus());
    const QList<QListWidgetItem*> found = list->findItems(kOther, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(state().document().fileName(), kOther);
    EXPECT_FALSE(files->isVisible());
}

TEST_F(Keyboard, DeleteInTheJournalAsksTheDeleteButtonsQuestion) {
    LineListView* journal = window().journalList();
    const QString second = state().books().journal.At(1);
    state().journalList().SelectRow(1);
    Focus(journal);
    {
        test::ModalScript script;
        script.Click(QStringLiteral("いいえ(&N)"));
        QTest::keyClick(journal, Qt::Key_Delete);
        ASSERT_TRUE(script.done());
        EXPECT_EQ(script.seen().first().text, QStringLiteral("この行を削除しますか？"));
        EXPECT_EQ(script.seen().first().title, QStringLiteral("行を削除します"));
        EXPECT_EQ(script.seen().first().icon, QMessageBox::Question);
    }
    EXPECT_EQ(state().books().journal.Count(), 3);
    {
        test::ModalScript script;
        script.Click(QStringLiteral("はい(&Y)"));
        QTest::keyClick(journal, Qt::Key_Delete);
        ASSERT_TRUE(script.done());
    }
    ASSERT_EQ(state().books().journal.Count(), 2);
    EXPECT_FALSE(state().books().journal.Rows().contains(second));
    EXPECT_EQ(state().document().modifiedState(), kUnsaved);
}

TEST_F(Keyboard, CtrlPageDownAndUpStepRoundTheThreeScreens) {
    QComboBox* selector = window().topStrip()->screenSelector();
    Focus(entry().dateField());
    const struct {
        Qt::Key key;
        Screen screen;
        QWidget* focus;
    } steps[] = {
        {Qt::Key_PageDown, Screen::Ledger, window().topStrip()->ledgerAccount()},
        {Qt::Key_PageDown, Screen::TrialBalance, window().topStrip()->periodEnd()},
        {Qt::Key_PageDown, Screen::Journal, entry().dateField()},
        {Qt::Key_PageUp, Screen::TrialBalance, window().topStrip()->periodEnd()},
        {Qt::Key_PageUp, Screen::Ledger, window().topStrip()->ledgerAccount()},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.screen));
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, step.key, Qt::ControlModifier);
        EXPECT_EQ(state().screens().screen(), step.screen);
        EXPECT_EQ(selector->currentIndex(), static_cast<int>(step.screen));
        EXPECT_TRUE(test::WaitFor([&] { return step.focus->hasFocus(); }));
    }
    // A date typed and left by the key is checked first, as any leaving is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    ASSERT_TRUE(test::WaitFor([&] { return entry().dateField()->hasFocus(); }));
    entry().dateField()->selectAll();
    QTest::keyClicks(entry().dateField(), QStringLiteral("2024/4/5"));
    QTest::keyClick(entry().dateField(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(state().screens().screen(), Screen::Ledger);
    EXPECT_EQ(state().entry().date, QStringLiteral("2024/04/05"));
}
