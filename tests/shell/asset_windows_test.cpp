// The asset register and schedule windows, reached from the toolbar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include "assets/register_file.h"
#include "model/asset_register_form.h"
#include "model/asset_schedule_form.h"
#include "shell/desktop_fixture.h"
#include "shell/image_button.h"
#include "shell/reports/asset_edit_dialog.h"
#include "shell/reports/asset_register_window.h"
#include "shell/reports/asset_schedule_window.h"
#include "shell/toolbar_button.h"
#include "shell/top_strip.h"

using namespace tovmira;
using namespace tovmira::assets;

namespace {

class AssetWindowsTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        StartProgram(false);
        path = RegisterPath(program->locations(), kBooks);
    }

    void WriteDesk() {
        AssetRegister assets;
        assets.year = 2024;
        Asset desk;
        desk.id = 1;
        desk.name = QStringLiteral("机");
        desk.acquired = desk.inUse = QDate(2020, 1, 1);
        desk.cost = 300000;
        desk.life = 8;
        desk.opening = 150000;
        assets.assets.push_back(desk);
        ASSERT_TRUE(WriteRegister(path, assets).ok);
    }

    // Clicks the toolbar's fixed-asset button and chooses an item of its menu.
    void ChooseFromToolbar(const QString& item) {
        auto* timer = new QTimer(&window());
        QObject::connect(timer, &QTimer::timeout, timer, [timer, item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            timer->stop();
            for (QAction* action : menu->actions())
                if (action->text() == item) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                }
            timer->deleteLater();
        });
        timer->start(20);
        window().topStrip()->imageButton(IndexOf(ToolbarButton::FixedAssets))->click();
    }

    // Queued, so the step that presses it returns before the window it opens.
    static void Press(QWidget* dialog, const char* name) {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
    }

    QString path;
};

}  // namespace

// The register window lists the register; its schedule button opens the schedule
// of its year with the total line: 300,000 x 0.125 (定額法, 8 years) = 37,500.
TEST_F(AssetWindowsTest, RegisterListsTheAssetsAndOpensTheSchedule) {
    WriteDesk();
    QWidget* registerWindow = nullptr;
    test::ModalScript script;
    script
        .Then([&](QWidget* dialog) {
            auto* window = qobject_cast<AssetRegisterWindow*>(dialog);
            ASSERT_TRUE(window) << "not the register window";
            registerWindow = dialog;
            EXPECT_EQ(window->windowTitle(), AssetRegisterForm::kCaption);
            ASSERT_EQ(window->list()->rowCount(), 1);
            EXPECT_EQ(window->list()->item(0, 0)->text(), QStringLiteral("机"));
            EXPECT_EQ(window->list()->item(0, 9)->text(), QStringLiteral("150000"));
            Press(dialog, "CommandSchedule");
        })
        .Then([&](QWidget* dialog) {
            auto* window = qobject_cast<AssetScheduleWindow*>(dialog);
            ASSERT_TRUE(window) << "not the schedule window";
            EXPECT_EQ(window->windowTitle(), AssetScheduleForm::kCaption);
            QTableWidget* table = window->table();
            ASSERT_EQ(table->rowCount(), 2);
            const int total = table->columnCount() == 16 ? 11 : 12;  // individual or not
            EXPECT_EQ(table->item(0, total)->text(), QStringLiteral("37,500"));
            EXPECT_EQ(table->item(1, total)->text(), QStringLiteral("37,500"));
            Press(dialog, "CommandClose");
            Press(registerWindow, "CommandClose");
        });
    ChooseFromToolbar(QStringLiteral("固定資産台帳"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.unexpected(), 0);
}

// An asset entered in the edit dialog is written to the register's file at once.
TEST_F(AssetWindowsTest, AnAssetAddedInTheDialogIsWrittenToTheRegister) {
    QWidget* registerWindow = nullptr;
    test::ModalScript script;
    script
        .Then([&](QWidget* dialog) {
            registerWindow = dialog;
            ASSERT_TRUE(qobject_cast<AssetRegisterWindow*>(dialog));
            Press(dialog, "CommandAdd");
        })
        .Then([&](QWidget* dialog) {
            auto* edit = qobject_cast<AssetEditDialog*>(dialog);
            ASSERT_TRUE(edit) << "not the asset dialog";
            edit->nameField()->setText(QStringLiteral("パソコン"));
            edit->costField()->setText(QStringLiteral("250000"));
            edit->acquiredField()->setDate(QDate(2024, 6, 10));
            edit->inUseField()->setDate(QDate(2024, 6, 10));
            edit->lifeField()->setValue(4);
            edit->accept();
            Press(registerWindow, "CommandClose");
        });
    ChooseFromToolbar(QStringLiteral("固定資産台帳"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.unexpected(), 0);
    const RegisterRead read = ReadRegister(path);
    ASSERT_TRUE(read.read.found());
    ASSERT_EQ(read.assets.assets.size(), 1u);
    EXPECT_EQ(read.assets.assets[0].name, QStringLiteral("パソコン"));
    EXPECT_EQ(read.assets.assets[0].cost, 250000);
    EXPECT_EQ(read.assets.assets[0].life, 4);
    EXPECT_EQ(read.assets.year, 2024);
}
