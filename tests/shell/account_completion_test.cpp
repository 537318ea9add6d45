// Finding an account by its name in the entry panel, through the real widgets:
// typing a part of a name offers the accounts that have it, Enter or a click on
// the list takes one, and leaving the field takes the one account a text names;
// a text that fits several accounts or none keeps the field.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>

#include "shell/program_fixture.h"

using namespace tovmira;

namespace {

class AccountCompletion : public test::ProgramFixture {
protected:
    QAbstractItemView* Names(QComboBox* field) { return field->completer()->popup(); }
    QString Item(int slot) {
        return state().entryPanel().accountLists().items.value(
            state().entryPanel().ItemOfSlotText(QString::number(slot)));
    }

    void Focus(QWidget* field) {
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(test::WaitFor([&] { return field->hasFocus(); }));
    }

    // Japanese text (full-width digits too) comes through the input method,
    // committed at once; ASCII digits are keys.
    void Type(QComboBox* field, const QString& text) {
        field->lineEdit()->clear();
        if (text.front().unicode() < 0x80 && text.front().isDigit()) {
            QTest::keyClicks(field, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    }

    QStringList Offered(QComboBox* field) {
        QStringList rows;
        QAbstractItemModel* model = Names(field)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString();
        return rows;
    }

    // A key goes where the window system sends it: to the open list, else to the
    // field with the focus.
    void Press(Qt::Key key) {
        QWidget* list = QApplication::activePopupWidget();
        QWidget* target = list ? list : QApplication::focusWidget();
        ASSERT_TRUE(target);
        QTest::keyClick(target, key);
        // Where the key sent the focus, before the platform answers the list closing.
        QWidget* focused = QApplication::focusWidget();
        QApplication::processEvents();
        if (list) BackFromTheList(list, focused);
    }
    // Where a window manager keeps the window active while its list is open, the
    // offscreen platform makes the list the active window and, once it is closed,
    // gives the activation back late and to the field that had the focus before the
    // list opened; an X server without a window manager gives it back to that field
    // as the list closes. The test gives it back at once to where the focus went.
    void BackFromTheList(QWidget* list, QWidget* focused = nullptr) {
        if (list->isVisible()) return;
        if (!focused) focused = QApplication::focusWidget();
        QTest::qWait(50);
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        if (focused && !focused->hasFocus()) focused->setFocus(Qt::ActiveWindowFocusReason);
    }
};

}  // namespace

TEST_F(AccountCompletion, EnterOnTheListTakesTheAccountWithoutPostingOrMovingOn) {
    // A whole entry stands in the panel, so a post or a jump would show.
    EntryPanelController& panel = state().entryPanel();
    panel.Type(Field::Date, QStringLiteral("2024/04/01"));
    panel.Type(Field::Description, QStringLiteral("コピー用紙"));
    panel.Type(Field::Amount, QStringLiteral("500"));
    entry().Refresh();
    Focus(entry().debitField());

    Type(entry().debitField(), QStringLiteral("消耗品"));
    ASSERT_TRUE(test::WaitFor([&] { return Names(entry().debitField())->isVisible(); }));
    EXPECT_EQ(Offered(entry().debitField()), QStringList{Item(70)});
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);

    EXPECT_FALSE(Names(entry().debitField())->isVisible());
    EXPECT_EQ(entry().debitField()->currentText(), Item(70));
    EXPECT_EQ(state().entry().debitItem, 70);
    EXPECT_TRUE(entry().debitField()->hasFocus());
    EXPECT_EQ(state().books().journal.Count(), 0);
    EXPECT_EQ(entry().creditField()->currentText(), Item(40));

    // The next Enter walks on as ever, and leaving keeps the account taken.
    Press(Qt::Key_Return);
    EXPECT_TRUE(test::WaitFor([&] { return entry().creditField()->hasFocus(); }));
    EXPECT_EQ(entry().debitField()->currentText(), Item(70));
    EXPECT_EQ(state().books().journal.Count(), 0);
}

TEST_F(AccountCompletion, ClickOnTheListTakesOneOfSeveralAccounts) {
    Focus(entry().creditField());
    Type(entry().creditField(), QStringLiteral("うりあげ"));
    EXPECT_FALSE(Names(entry().creditField())->isVisible());
    Type(entry().creditField(), QStringLiteral("売上"));
    QAbstractItemView* names = Names(entry().creditField());
    ASSERT_TRUE(test::WaitFor([&] { return names->isVisible(); }));
    EXPECT_EQ(Offered(entry().creditField()),
              QStringList({Item(40), Item(41), Item(42), Item(46), Item(47), Item(49)}));

    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      names->visualRect(names->model()->index(1, 0)).center());
    EXPECT_TRUE(test::WaitFor([&] { return !names->isVisible(); }));
    BackFromTheList(names);
    EXPECT_EQ(entry().creditField()->currentText(), Item(41));
    EXPECT_EQ(state().entry().creditItem, 41);

    Press(Qt::Key_Return);
    EXPECT_TRUE(test::WaitFor([&] { return entry().descriptionField()->hasFocus(); }));
    EXPECT_EQ(entry().creditField()->currentText(), Item(41));
}

TEST_F(AccountCompletion, LeavingTakesTheOneAccountNamedAndNumbersAsBefore) {
    struct Case {
        QString typed;
        Qt::Key leaveWith;  // Tab leaves with the list open; Enter after Escape
        int slot;
    };
    const Case cases[] = {
        {QStringLiteral("ﾘｰｽ"), Qt::Key_Tab, 67},
        {QStringLiteral("りーす"), Qt::Key_Return, 67},
        {QStringLiteral("61"), Qt::Key_Return, 61},
        {QStringLiteral("8"), Qt::Key_Tab, 8},
        {QStringLiteral("６１"), Qt::Key_Return, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Focus(entry().debitField());
        Type(entry().debitField(), c.typed);
        const bool listed = Names(entry().debitField())->isVisible();
        EXPECT_EQ(listed, c.slot == 67);
        if (c.leaveWith == Qt::Key_Return && listed) Press(Qt::Key_Escape);
        Press(c.leaveWith);
        EXPECT_TRUE(test::WaitFor([&] { return entry().creditField()->hasFocus(); }));
        EXPECT_EQ(entry().debitField()->currentText(), Item(c.slot));
        EXPECT_EQ(state().entry().debitItem, c.slot);
    }
}

TEST_F(AccountCompletion, EntryTypedByNamesPostsTheNamedAccounts) {
    Focus(entry().dateField());
    entry().dateField()->clear();
    QTest::keyClicks(entry().dateField(), QStringLiteral("2024/4/3"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(test::WaitFor([&] { return entry().debitField()->hasFocus(); }));
    for (const QString& name : {QStringLiteral("消耗品"), QStringLiteral("現金")}) {
        QComboBox* field = QApplication::focusWidget() == entry().debitField()
                               ? entry().debitField()
                               : entry().creditField();
        Type(field, name);
        // The first Enter closes the list, the second leaves the field.
        Press(Qt::Key_Return);
        EXPECT_TRUE(field->hasFocus());
        Press(Qt::Key_Return);
        ASSERT_TRUE(test::WaitFor([&] { return !field->hasFocus(); }));
    }
    ASSERT_TRUE(entry().descriptionField()->hasFocus());
    entry().descriptionField()->clear();
    QTest::keyClicks(entry().descriptionField(), QStringLiteral("paper"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(test::WaitFor([&] { return entry().amountField()->hasFocus(); }));
    entry().amountField()->clear();
    QTest::keyClicks(entry().amountField(), QStringLiteral("800"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(test::WaitFor([&] { return entry().postButton()->hasFocus(); }));
    Press(Qt::Key_Return);

    ASSERT_EQ(state().books().journal.Count(), 1);
    const QString row = state().books().journal.At(0);
    EXPECT_EQ(row.mid(22, 12), Item(70)) << row.toStdString();
    EXPECT_EQ(row.mid(51, 12), Item(0)) << row.toStdString();
}

TEST_F(AccountCompletion, NameOfSeveralAccountsKeepsTheFieldWithThemListedUntilEscape) {
    QComboBox* debit = entry().debitField();
    Focus(debit);
    Type(debit, QStringLiteral("預金"));
    ASSERT_TRUE(test::WaitFor([&] { return Names(debit)->isVisible(); }));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Names(debit)->isVisible());
    EXPECT_EQ(debit->currentText(), QStringLiteral("預金")) << "the first Escape closes the list";

    // Enter would leave the field: it keeps the focus, with the four accounts listed.
    Press(Qt::Key_Return);
    ASSERT_TRUE(test::WaitFor([&] { return debit->hasFocus() && Names(debit)->isVisible(); }));
    EXPECT_EQ(Offered(debit), QStringList({Item(1), Item(2), Item(3), Item(5)}));
    EXPECT_EQ(debit->currentText(), QStringLiteral("預金"));
    EXPECT_EQ(state().entry().debitItem, 0);

    // Tab with the list open leaves the field as Enter does: the field keeps the
    // focus and the list comes back.
    Press(Qt::Key_Tab);
    ASSERT_TRUE(test::WaitFor([&] { return debit->hasFocus() && Names(debit)->isVisible(); }));
    EXPECT_EQ(debit->currentText(), QStringLiteral("預金"));

    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    EXPECT_EQ(debit->currentText(), Item(0));
    Press(Qt::Key_Return);
    EXPECT_TRUE(test::WaitFor([&] { return entry().creditField()->hasFocus(); }));
    EXPECT_EQ(debit->currentText(), Item(0));
}

TEST_F(AccountCompletion, NameOfNoAccountIsToldAndNeverBecomesCash) {
    QComboBox* credit = entry().creditField();
    Focus(credit);
    Type(credit, QStringLiteral("おかしな名前"));
    test::ModalScript script;
    script.Click(QStringLiteral("OK"));
    Press(Qt::Key_Tab);
    ASSERT_TRUE(test::WaitFor([&] { return script.done(); }));
    ASSERT_EQ(script.seen().size(), 1);
    EXPECT_EQ(script.seen().first().title, QStringLiteral("勘定科目"));
    EXPECT_TRUE(script.seen().first().text.startsWith(
        QStringLiteral("「おかしな名前」に当たる勘定科目がありません")));
    // The focus comes back to the field, which still shows what was typed.
    EXPECT_TRUE(test::WaitFor([&] { return window().focusWidget() == credit; }));
    EXPECT_EQ(credit->currentText(), QStringLiteral("おかしな名前"));
    EXPECT_EQ(state().entry().creditItem, 40);
    EXPECT_EQ(script.unexpected(), 0);
}
