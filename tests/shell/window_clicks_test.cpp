// Clicks of a user in the real window: the file panel, the tax switch and the
// posting button's right-click menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "shell/desktop_fixture.h"
#include "shell/entry_panel.h"
#include "shell/file_panel.h"
#include "shell/gui_test_support.h"
#include "shell/image_button.h"
#include "shell/top_strip.h"

using namespace tovmira;

namespace {

const QString kOther = QStringLiteral("鈴木商店2024");

class WindowClicks : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        ASSERT_TRUE(
            QFile::copy(test::FixturePath(QStringLiteral("views_small.dat")), DataFile(kOther)));
        StartProgram(false);
    }

    FilePanel& files() { return *window().filePanel(); }
    EntryPanelView& entry() { return *window().entryPanel(); }

    // The toolbar's open button shows the panel over a fresh list; the file of
    // that name is selected in it.
    QListWidgetItem* ShowPanelAndSelect(const QString& name) {
        window().topStrip()->imageButton(1)->click();
        EXPECT_TRUE(files().isVisible());
        const QList<QListWidgetItem*> found = files().files()->findItems(name, Qt::MatchExactly);
        if (found.size() != 1) {
            ADD_FAILURE() << name.toStdString() << " not listed";
            return nullptr;
        }
        files().files()->setCurrentItem(found.first());
        return found.first();
    }
};

}  // namespace

TEST_F(WindowClicks, FilePanelOpensByButtonAndByDoubleClickAndDeletes) {
    ASSERT_EQ(state().document().fileName(), kBooks);
    ASSERT_TRUE(ShowPanelAndSelect(kOther));
    EXPECT_EQ(files().files()->count(), 2);  // the backup folder is not listed
    files().button(0)->click();
    EXPECT_EQ(state().document().fileName(), kOther);
    EXPECT_EQ(state().books().journal.Count(), 3);
    EXPECT_EQ(state().document().modifiedState(), kSaved);
    EXPECT_FALSE(files().isVisible());

    QListWidgetItem* item = ShowPanelAndSelect(kBooks);
    ASSERT_TRUE(item);
    QListWidget* list = files().files();
    // A double click is a click and then a second press that the system reports
    // as a double click.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(state().document().fileName(), kBooks);
    EXPECT_FALSE(files().isVisible());

    {
        test::ModalScript script;
        script.Click(QStringLiteral("はい(&Y)"));
        ASSERT_TRUE(ShowPanelAndSelect(kOther));
        files().button(2)->click();
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(script.seen()[0].text, kOther + QStringLiteral(" を削除しますか？"));
    }
    EXPECT_FALSE(QFileInfo::exists(DataFile(kOther)));
    EXPECT_FALSE(files().isVisible());

    // A file gone since the list was made cannot be deleted: the user is told why.
    {
        test::ModalScript script;
        script.Click(QStringLiteral("はい(&Y)")).Click(QStringLiteral("OK"));
        ASSERT_TRUE(ShowPanelAndSelect(kBooks));
        ASSERT_TRUE(QFile::remove(DataFile(kBooks)));
        files().button(2)->click();
        ASSERT_EQ(script.seen().size(), 2);
        EXPECT_TRUE(
            script.seen()[1].text.startsWith(kBooks + QStringLiteral(" を削除できませんでした")))
            << script.seen()[1].text.toStdString();
        EXPECT_EQ(script.seen()[1].title, QStringLiteral("ファイル削除"));
        EXPECT_EQ(script.seen()[1].icon, QMessageBox::Critical);
    }
    // The books open stay in memory.
    EXPECT_EQ(state().books().journal.Count(), 3);
}

TEST_F(WindowClicks, TaxSwitchClickedByTheUserMarksTheBooksChanged) {
    ASSERT_EQ(state().document().modifiedState(), kSaved);
    const bool before = state().books().taxCategoriesOn;
    QCheckBox* taxSwitch = entry().taxSwitch();
    QTest::mouseClick(taxSwitch, Qt::LeftButton, {}, QPoint(8, taxSwitch->height() / 2));
    EXPECT_NE(state().books().taxCategoriesOn, before);
    EXPECT_EQ(taxSwitch->isChecked(), !before);
    EXPECT_EQ(entry().taxCategory()->isEnabled(), !before);
    EXPECT_EQ(state().document().modifiedState(), kUnsaved);

    // The change is worth a question at the close.
    test::ModalScript script;
    script.Click(QStringLiteral("キャンセル"));
    EXPECT_FALSE(window().close());
    ASSERT_EQ(script.seen().size(), 1);
    EXPECT_EQ(script.seen()[0].text, kBooks + QStringLiteral("　を保存しますか？"));
}

TEST_F(WindowClicks, RightClickOnThePostButtonCorrectsTheSelectedRow) {
    state().journalList().SelectRow(0);
    window().Refresh();
    const QString before = state().books().journal.At(0);
    QLineEdit* amount = entry().amountField();
    amount->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(test::WaitFor([&] { return amount->hasFocus(); }));
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("1500"));

    QTest::mouseClick(entry().postButton(), Qt::RightButton);
    QMenu* menu = entry().postMenu();
    ASSERT_TRUE(test::WaitFor([&] { return menu->isVisible(); }));
    ASSERT_EQ(menu->actions().size(), 2);
    QAction* correction = menu->actions().at(1);
    EXPECT_EQ(correction->text(), QStringLiteral("修正記帳"));
    test::ModalScript script;
    script.Click(QStringLiteral("はい(&Y)"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(correction).center());
    ASSERT_TRUE(test::WaitFor([&] { return script.done(); }));
    ASSERT_EQ(script.seen().size(), 1);
    EXPECT_EQ(script.seen()[0].title, QStringLiteral("修正記帳"));

    // The row is replaced, not added.
    ASSERT_EQ(state().books().journal.Count(), 3);
    const QString corrected = state().books().journal.At(0);
    EXPECT_NE(corrected, before);
    EXPECT_TRUE(corrected.contains(QStringLiteral("1500"))) << corrected.toStdString();
    EXPECT_EQ(state().document().modifiedState(), kUnsaved);
}
