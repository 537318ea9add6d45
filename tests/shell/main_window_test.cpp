#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "model/app_state.h"
#include "platform/process_launcher.h"
#include "platform/url_opener.h"
#include "shell/entry_panel.h"
#include "shell/gui_test_support.h"
#include "shell/hover_frames.h"
#include "shell/image_button.h"
#include "shell/line_list_view.h"
#include "shell/qt_dialogs.h"
#include "shell/qt_forms.h"
#include "shell/qt_system_services.h"
#include "shell/toolbar_commands.h"
#include "shell/top_strip.h"
#include "shell/trial_balance_panel.h"
#include "shell/trial_balance_screen.h"
#include "support/test_locations.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

class RecordingUrls : public UrlOpener {
public:
    bool OpenUrl(const QString& address) override {
        opened.append(address);
        return true;
    }
    QStringList opened;
};

class RecordingLauncher : public ProcessLauncher {
public:
    bool StartDetached(const QString& program, const QStringList&, const QString&) override {
        started.append(program);
        return true;
    }
    QStringList started;
};

const QString kCompanyFile = QStringLiteral("山田商店2024");

// The real window over a data folder of its own, started as on a first day:
// no settings, no files, so the new-file dialogs come up and are answered.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        locations = test::LocationsIn(root.path());
        state.document().setLocations(locations);
        state.setForms(&forms);
        window = std::make_unique<MainWindow>(state, commands, QStringLiteral("Ver. 1.00     "));
    }

    void StartAsOnTheFirstDay() {
        test::ModalScript script;
        script.ChooseType(kCorporate).NameFile(QStringLiteral("山田商店"), 2024);
        state.files().Start(false);
        EXPECT_TRUE(script.done());
        window->resize(1200, 820);
        window->show();
        state.files().setWindowVisible(true);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    EntryPanelView& entry() { return *window->entryPanel(); }

    void TypeInto(QWidget* field, const QString& text) {
        ASSERT_TRUE(test::WaitFor([&] { return field->hasFocus(); }))
            << field->objectName().toStdString() << " has no focus";
        QApplication::processEvents();
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(field, text);
        } else {
            // Japanese text arrives through the input method, committed at once.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(field, &commit);
        }
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Types an entry field by field, pressing Enter after each, and posts it by
    // pressing Enter on the posting button.
    void TypeEntry(const QString& date, const QString& debit, const QString& credit,
                   const QString& description, const QString& amount) {
        // A closed message box may leave no window active where no window manager
        // hands the activation back.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        entry().dateField()->setFocus(Qt::MouseFocusReason);
        TypeInto(entry().dateField(), date);
        TypeInto(entry().debitField(), debit);
        TypeInto(entry().creditField(), credit);
        TypeInto(entry().descriptionField(), description);
        TypeInto(entry().amountField(), amount);
        ASSERT_TRUE(test::WaitFor([&] { return entry().postButton()->hasFocus(); }));
        QTest::keyClick(entry().postButton(), Qt::Key_Return);
        ASSERT_TRUE(test::WaitFor([&] { return entry().dateField()->hasFocus(); }));
    }

    QString PanelText(int slot, TrialBalancePanel::Column column) {
        return window->trialBalanceScreen()->panel()->slotField(slot, column)->text();
    }
    QString GroupText(int line, TrialBalancePanel::Column column) {
        return window->trialBalanceScreen()->panel()->groupField(line, column)->text();
    }

    QTemporaryDir root;
    Locations locations;
    QtDialogs dialogs;
    QtSystemServices system;
    QtForms forms;
    AppState state{dialogs, system, test::BinDir()};
    RecordingUrls urls;
    RecordingLauncher launcher;
    ToolbarCommands commands{state, dialogs, urls, launcher,
                             ToolbarCommands::Places{root.path(), test::BinDir(), QString()}};
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, FirstStartNamesTheCompanyFileThroughTheDialogs) {
    StartAsOnTheFirstDay();
    EXPECT_TRUE(QFileInfo(QDir(locations.dataFolder).filePath(kCompanyFile)).isFile());
    EXPECT_EQ(window->topStrip()->fileNameBox()->text(), kCompanyFile);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ミルダ[zuvo softピコナ]"));
    EXPECT_EQ(window->journalList()->model()->rowCount(), 0);
    EXPECT_EQ(entry().dateField()->text(), QDate::currentDate().toString(u"yyyy/MM/dd"));
}

TEST_F(MainWindowTest, EnterWalksThroughTheFieldsAndPostsTheEntry) {
    StartAsOnTheFirstDay();
    TypeEntry(QStringLiteral("2024/4/1"), QStringLiteral("00"), QStringLiteral("40"),
              QStringLiteral("商品売上"), QStringLiteral("12,000"));

    ASSERT_EQ(window->journalList()->model()->rowCount(), 1);
    const QString row = window->journalList()->lines().lines().first();
    EXPECT_TRUE(row.startsWith(QStringLiteral("2024/04/01      12000 00現金")))
        << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("商品売上"))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("40売上高１"))) << row.toStdString();
    // The fields keep what was posted, normalised, ready for the next entry.
    EXPECT_EQ(entry().dateField()->text(), QStringLiteral("2024/04/01"));
    EXPECT_EQ(entry().amountField()->text(), QStringLiteral("12000"));
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
}

TEST_F(MainWindowTest, SelectingARowLoadsItIntoTheFields) {
    StartAsOnTheFirstDay();
    TypeEntry(QStringLiteral("2024/4/1"), QStringLiteral("00"), QStringLiteral("40"),
              QStringLiteral("商品売上"), QStringLiteral("12000"));
    TypeEntry(QStringLiteral("2024/4/2"), QStringLiteral("61"), QStringLiteral("00"),
              QStringLiteral("４月分家賃"), QStringLiteral("3000"));
    ASSERT_EQ(window->journalList()->model()->rowCount(), 2);

    LineListView* list = window->journalList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(entry().dateField()->text(), QStringLiteral("2024/04/01"));
    EXPECT_TRUE(entry().debitField()->currentText().startsWith(QStringLiteral("00現金")));
    EXPECT_TRUE(entry().creditField()->currentText().startsWith(QStringLiteral("40売上高１")));
    EXPECT_EQ(entry().descriptionField()->text(), QStringLiteral("商品売上"));
    EXPECT_EQ(entry().amountField()->text(), QStringLiteral("12000"));
    EXPECT_EQ(state.books().journal.Selected(), 0);
}

TEST_F(MainWindowTest, LedgerAndTrialBalanceShowTheFigures) {
    StartAsOnTheFirstDay();
    TypeEntry(QStringLiteral("2024/4/1"), QStringLiteral("00"), QStringLiteral("40"),
              QStringLiteral("商品売上"), QStringLiteral("12000"));
    TypeEntry(QStringLiteral("2024/4/2"), QStringLiteral("61"), QStringLiteral("00"),
              QStringLiteral("４月分家賃"), QStringLiteral("3000"));

    // The screen selector, stepped with the keyboard as a user does.
    QComboBox* screens = window->topStrip()->screenSelector();
    screens->setFocus();
    QTest::keyClick(screens, Qt::Key_Down);
    ASSERT_EQ(state.screens().screen(), Screen::Ledger);
    EXPECT_TRUE(window->topStrip()->ledgerAccount()->isVisible());
    const QStringList ledger = window->ledgerList()->lines().lines();
    ASSERT_EQ(ledger.size(), 3);  // the opening line and the two entries of cash
    EXPECT_TRUE(ledger[1].mid(62, 10).endsWith(QStringLiteral("12000")));
    EXPECT_TRUE(ledger[2].mid(62, 10).endsWith(QStringLiteral("9000")));

    screens->setFocus();
    QTest::keyClick(screens, Qt::Key_Down);
    ASSERT_EQ(state.screens().screen(), Screen::TrialBalance);
    EXPECT_EQ(window->topStrip()->periodEnd()->text(), QStringLiteral("2024/04/02"));
    using C = TrialBalancePanel::Column;
    EXPECT_EQ(PanelText(0, C::Debit), QStringLiteral("12000"));
    EXPECT_EQ(PanelText(0, C::Credit), QStringLiteral("3000"));
    EXPECT_EQ(PanelText(0, C::Balance), QStringLiteral("9000"));
    EXPECT_EQ(PanelText(40, C::Balance), QStringLiteral("12000"));
    EXPECT_EQ(PanelText(61, C::Balance), QStringLiteral("3000"));
    EXPECT_EQ(GroupText(9, C::Balance), QStringLiteral("9000"));
    EXPECT_EQ(GroupText(0, C::Balance), GroupText(1, C::Balance));
    // Slot 86 is hidden in the corporate chart: its row stays empty.
    EXPECT_FALSE(window->trialBalanceScreen()->panel()->slotField(86, C::Balance)->isVisible());
    EXPECT_TRUE(window->trialBalanceScreen()->panel()->slotField(85, C::Balance)->isVisible());

    // One day back leaves out the rent of 2024/04/02.
    QLineEdit* periodEnd = window->topStrip()->periodEnd();
    ASSERT_TRUE(test::WaitFor([&] { return periodEnd->hasFocus(); }));
    QTest::keyClick(periodEnd, Qt::Key_Up);
    EXPECT_EQ(periodEnd->text(), QStringLiteral("2024/04/01"));
    EXPECT_EQ(PanelText(0, C::Balance), QStringLiteral("12000"));
    EXPECT_EQ(PanelText(61, C::Balance), QStringLiteral("0"));
}

TEST_F(MainWindowTest, SaveSaysSoAndClosingAsksToSaveFirst) {
    StartAsOnTheFirstDay();
    {
        test::ModalScript script;
        script.Click(QStringLiteral("OK"));
        window->topStrip()->imageButton(2)->click();
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(script.seen()[0].title, QStringLiteral("保存"));
        EXPECT_EQ(script.seen()[0].text, kCompanyFile + QStringLiteral(" を保存しました"));
        EXPECT_EQ(script.seen()[0].icon, QMessageBox::Information);
    }
    TypeEntry(QStringLiteral("2024/4/1"), QStringLiteral("00"), QStringLiteral("40"),
              QStringLiteral("商品売上"), QStringLiteral("12000"));
    {
        // Cancel keeps the window; No closes it without writing the books.
        test::ModalScript script;
        script.Click(QStringLiteral("キャンセル")).Click(QStringLiteral("いいえ(&N)"));
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->close());
        ASSERT_EQ(script.seen().size(), 2);
        EXPECT_EQ(script.seen()[0].text, kCompanyFile + QStringLiteral("　を保存しますか？"));
        EXPECT_EQ(script.seen()[0].title, kMainWindowCaption);
        EXPECT_EQ(script.seen()[0].icon, QMessageBox::Warning);
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFileInfo(locations.settingsFile).isFile());
}

TEST_F(MainWindowTest, ListsFollowTheWindowHeightAndTheLineSpacing) {
    StartAsOnTheFirstDay();
    // An outer height of 8010 twips is 534 pixels: 9-point lines, 22 pixels high.
    window->resize(900, 534 - (window->frameGeometry().height() - window->height()));
    ASSERT_TRUE(test::WaitFor([&] { return window->listFontSize() == 9; }));
    EXPECT_EQ(window->journalList()->itemHeight(), 22);
    EXPECT_EQ(window->ledgerList()->itemHeight(), 22);

    window->ToggleLineSpacing();
    EXPECT_EQ(window->journalList()->itemHeight(), 14);
    EXPECT_EQ(state.files().settings().listLineSpacing, 0);

    // A double click switches between 9 points and the size of the window height.
    window->resize(1200, 820);
    ASSERT_TRUE(test::WaitFor([&] { return window->listFontSize() == 12; }));
    emit window->journalList()->doubleClicked({});
    EXPECT_EQ(window->listFontSize(), 9);
    emit window->ledgerList()->doubleClicked({});
    EXPECT_EQ(window->listFontSize(), 12);
}

TEST_F(MainWindowTest, HoverFrameFollowsTheButtonsAndLeavesOnTheBackground) {
    StartAsOnTheFirstDay();
    ImageButton* save = window->topStrip()->imageButton(2);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(save, &enter);
    ASSERT_TRUE(window->hoverFrames()->isVisible());
    EXPECT_EQ(window->hoverFrames()->shownFrame(), HoverFrames::TopStrip);

    QLabel* version = window->topStrip()->versionLabel();
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), version->mapToGlobal(QPointF(3, 3)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(version, &move);
    EXPECT_FALSE(window->hoverFrames()->isVisible());
}

TEST_F(MainWindowTest, ManualOpensFromTheProgramsDataFolder) {
    StartAsOnTheFirstDay();
    window->topStrip()->imageButton(4)->click();
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0],
              QUrl::fromLocalFile(QDir(test::BinDir()).filePath(QStringLiteral("tovmira.htm")))
                  .toString());
}

}  // namespace
