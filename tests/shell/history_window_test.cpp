#include "shell/history_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "model/change_group.h"
#include "shell/desktop_fixture.h"
#include "shell/entry_panel.h"
#include "shell/list_font.h"
#include "shell/main_window.h"
#include "support/books_setup.h"

using namespace tovmira;

namespace {

class HistoryKeys : public test::DesktopFixture {
protected:
    void PostOne() {
        const QStringList& items = state().entryPanel().accountLists().items;
        test::TypeEntry(state(), QStringLiteral("2024/06/01"), items.value(0), items.value(30),
                        QStringLiteral("打鍵"), QStringLiteral("1234"));
        state().entryPanel().Post(PostingMode::Normal);
        window().Refresh();
    }
    void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(HistoryKeys, CtrlZUndoesTheFieldsTypingFirstThenTheBooksLastChange) {
    StartProgram(false);
    const qsizetype rows = state().books().journal.Count();
    PostOne();
    ASSERT_EQ(state().books().journal.Count(), rows + 1);

    QLineEdit* description = entry().descriptionField();
    description->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("xy"));
    ASSERT_EQ(description->text(), QStringLiteral("xy"));

    // The field's own typing goes first, and the books stay as they are.
    Press(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(description->text(), QStringLiteral("xy"));
    EXPECT_EQ(state().books().journal.Count(), rows + 1);
    while (description->isUndoAvailable()) Press(description, Qt::Key_Z, Qt::ControlModifier);

    // Nothing left in the field: the same key takes back the posting, which leaves
    // the books as opened.
    Press(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().books().journal.Count(), rows);
    EXPECT_EQ(state().document().modifiedState(), kSaved);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    Press(focus, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state().books().journal.Count(), rows + 1);
    Press(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing more to redo
    EXPECT_EQ(state().books().journal.Count(), rows + 1);
}

TEST_F(HistoryKeys, CtrlZRightAfterAPostingTakesThePostingBackNotTheTypingBeforeIt) {
    StartProgram(false);
    const qsizetype rows = state().books().journal.Count();
    const QStringList& items = state().entryPanel().accountLists().items;
    test::TypeEntry(state(), QStringLiteral("2024/06/01"), items.value(0), items.value(30),
                    QString(), QStringLiteral("1234"));
    window().Refresh();
    QLineEdit* description = entry().descriptionField();
    description->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClicks(description, QStringLiteral("abc"));
    ASSERT_TRUE(description->isUndoAvailable());

    QTest::mouseClick(entry().postButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(state().books().journal.Count(), rows + 1);
    EXPECT_EQ(description->text(), QStringLiteral("abc")) << "the fields stay as posted";

    Press(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().books().journal.Count(), rows);
    EXPECT_EQ(state().document().modifiedState(), kSaved);
}

TEST_F(HistoryKeys, CtrlZInAnAccountFieldUndoesItsTypingFirstThenTheBooks) {
    StartProgram(false);
    const qsizetype rows = state().books().journal.Count();
    PostOne();
    ASSERT_EQ(state().books().journal.Count(), rows + 1);

    for (QComboBox* account : {entry().debitField(), entry().creditField()}) {
        SCOPED_TRACE(account->objectName().toStdString());
        QLineEdit* text = account->lineEdit();
        ASSERT_NE(text, nullptr);
        account->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        text->selectAll();
        QTest::keyClicks(account, QStringLiteral("12"));
        ASSERT_TRUE(text->isUndoAvailable());
        Press(account, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(state().books().journal.Count(), rows + 1) << "the typing goes first";
        while (text->isUndoAvailable()) Press(account, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(state().books().journal.Count(), rows + 1);
    }

    // Nothing typed is left: the keys reach the books from the account field.
    QComboBox* credit = entry().creditField();
    Press(credit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().books().journal.Count(), rows);
    Press(credit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state().books().journal.Count(), rows + 1);
}

TEST_F(HistoryKeys, CtrlHShowsTheSavedChangesNewestFirstAndFiltersThem) {
    StartProgram(false);
    PostOne();
    ASSERT_TRUE(state().files().Save());
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
    Press(focus, Qt::Key_H, Qt::ControlModifier);
    auto* history = window().findChild<HistoryWindow*>();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    const HistoryTableModel& table = history->model();
    ASSERT_GT(table.rowCount(), 1);
    // The posting first, then the journal as found when the books were opened.
    EXPECT_EQ(table.lines().first().label, QStringLiteral("記帳"));
    EXPECT_TRUE(table.lines().first().newText.contains(QStringLiteral("打鍵")));
    EXPECT_EQ(table.lines().last().label, QStringLiteral("記録開始"));
    // The rows in the journal's fixed-pitch face.
    EXPECT_EQ(history->table()->font().family(), ListFont(10).family());

    history->textBox()->setText(QStringLiteral("打鍵"));
    EXPECT_EQ(table.rowCount(), 1);
    history->textBox()->clear();
    history->fromBox()->setText(QStringLiteral("2000/01/01"));
    history->toBox()->setText(QStringLiteral("2000/12/31"));
    EXPECT_EQ(table.rowCount(), 0);
    history->close();
}

// A damaged history shows the changes that can be read, with the lines that cannot
// in their place, in red, and the status says so; the file is left as it is.
TEST_F(HistoryKeys, ADamagedHistoryShowsWhatCanBeReadAndMarksTheRest) {
    StartProgram(false);
    PostOne();
    ASSERT_TRUE(state().files().Save());
    const QString path = state().document().history().path();
    ASSERT_FALSE(path.isEmpty());
    QByteArray bytes = test::ReadBytes(path);
    // After a blank line, which ends the last change, so the damage stands alone.
    bytes += "\ngarbage\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    HistoryWindow history(state(), &window());
    history.Reload();
    const HistoryTableModel& table = history.model();
    ASSERT_GE(table.lines().size(), 3);
    EXPECT_TRUE(table.lines().first().damaged);
    EXPECT_EQ(table.lines().first().label, QStringLiteral("読めない行"));
    EXPECT_EQ(table.lines()[1].label, QStringLiteral("記帳"));
    EXPECT_EQ(table.lines().last().label, QStringLiteral("記録開始"));
    EXPECT_EQ(table.data(table.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(table.data(table.index(1, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(table.data(table.index(0, 4), Qt::DisplayRole), QVariant());
    EXPECT_TRUE(history.statusLabel()->text().startsWith(
        QStringLiteral("修正履歴が壊れています。読めた変更 2 件を表示し")))
        << history.statusLabel()->text().toStdString();
    EXPECT_EQ(test::ReadBytes(path), bytes);
}

// A template registration reads as its name, accounts, description, amount and
// category on one line, and a journal row fits whole in the content column.
TEST_F(HistoryKeys, TemplateRegistrationReadsAsItsFieldsAndRowsShowWhole) {
    StartProgram(false);
    PostOne();
    {
        ChangeGroup group(state(), ChangeKind::TemplateAdded);
        state().document().Apply(edit::InsertTemplate{0, QStringLiteral("家賃引落し"),
                                                      QStringLiteral("61,02,家賃,80000,1")});
    }
    ASSERT_TRUE(state().files().Save());
    HistoryWindow history(state(), &window());
    history.Reload();
    const HistoryTableModel& table = history.model();
    ASSERT_GT(table.rowCount(), 1);
    const QString shown = table.index(0, 5).data().toString();
    EXPECT_EQ(table.lines().first().label, ChangeKindWord(ChangeKind::TemplateAdded));
    const QString rent = state()
                             .entryPanel()
                             .accountLists()
                             .items.value(state().entryPanel().ItemOfSlotText(u"61"))
                             .trimmed();
    const QString deposit = state()
                                .entryPanel()
                                .accountLists()
                                .items.value(state().entryPanel().ItemOfSlotText(u"02"))
                                .trimmed();
    EXPECT_EQ(shown,
              QStringLiteral("家賃引落し　借方 %1　貸方 %2　摘要 家賃　金額 80000　区分 課仕10")
                  .arg(rent, deposit));
    history.textBox()->setText(QStringLiteral("区分 課仕10"));
    EXPECT_EQ(table.rowCount(), 1);
    history.textBox()->clear();

    // The posting's row, measured in the table's own face, fits its column.
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString text = table.index(row, 5).data().toString();
        if (!text.contains(QStringLiteral("打鍵"))) continue;
        EXPECT_LE(history.table()->fontMetrics().horizontalAdvance(text),
                  history.table()->columnWidth(5));
    }
}
