// What a new user expects of the window: figures that show whole, a window that
// comes back as it was left, the keys every desktop program has, and the keyboard
// in the date field from the start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "forms/business_type_form.h"
#include "model/app_state.h"
#include "platform/process_launcher.h"
#include "platform/url_opener.h"
#include "shell/desktop_application.h"
#include "shell/entry_panel.h"
#include "shell/gui_test_support.h"
#include "shell/image_button.h"
#include "shell/main_window.h"
#include "shell/qt_dialogs.h"
#include "shell/qt_forms.h"
#include "shell/qt_system_services.h"
#include "shell/toolbar_commands.h"
#include "shell/top_strip.h"
#include "shell/trial_balance_panel.h"
#include "shell/trial_balance_screen.h"
#include "storage/window_geometry_file.h"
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

class NoPrograms : public ProcessLauncher {
public:
    bool StartDetached(const QString&, const QStringList&, const QString&) override { return true; }
};

// One run of the program's window over a data folder: the model, the window and
// the commands, with the manual and programs recorded instead of started.
struct ProgramRun {
    explicit ProgramRun(const Locations& locations) {
        state.document().setLocations(locations);
        state.setForms(&forms);
    }

    QtDialogs dialogs;
    QtSystemServices system;
    QtForms forms;
    AppState state{dialogs, system, test::BinDir()};
    RecordingUrls urls;
    NoPrograms launcher;
    ToolbarCommands commands{state, dialogs, urls, launcher,
                             ToolbarCommands::Places{test::BinDir(), test::BinDir(), QString()}};
    MainWindow window{state, commands, QStringLiteral("Ver. 1.00     ")};
};

class WindowConventions : public ::testing::Test {
protected:
    void SetUp() override { locations = test::LocationsIn(root.path()); }

    // Starts a run as the program does; the first one names the company's file.
    // With a frame reported late, the window manager tells the window its frame
    // only after the window has been placed and shown, as many do: the window is
    // placed while it has no frame yet, and has its frame on returning.
    std::unique_ptr<ProgramRun> Start(bool frameReportedLate = false) {
        auto run = std::make_unique<ProgramRun>(locations);
        test::ModalScript script;
        if (!QFileInfo::exists(locations.settingsFile))
            script.ChooseType(kCorporate).NameFile(QStringLiteral("山田商店"), 2024);
        run->state.files().Start(false);
        EXPECT_TRUE(script.done());
        // A window not shown on the screen has no frame yet.
        run->window.setAttribute(Qt::WA_DontShowOnScreen, frameReportedLate);
        run->window.ApplyPlacement(run->state.files().settings());
        run->state.files().setWindowVisible(true);
        if (frameReportedLate) {
            run->window.setAttribute(Qt::WA_DontShowOnScreen, false);
            return run;
        }
        run->window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&run->window));
        return run;
    }

    // Closes the window as the user does; nothing is asked, the books are saved.
    void Close(ProgramRun& run) {
        test::ModalScript script;
        EXPECT_TRUE(run.window.close());
        EXPECT_EQ(script.seen().size(), 0);
    }

    void Post(AppState& state, const QString& debit, const QString& credit, const QString& amount) {
        EntryPanelController& entry = state.entryPanel();
        entry.Type(Field::Date, QStringLiteral("2024/04/01"));
        state.entryPanel().SelectDebitItem(state.entryPanel().ItemOfSlotText(debit));
        state.entryPanel().SelectCreditItem(state.entryPanel().ItemOfSlotText(credit));
        entry.Type(Field::Description, QStringLiteral("売上"));
        entry.Type(Field::Amount, amount);
        state.entryPanel().Post(PostingMode::Normal);
    }

    QTemporaryDir root;
    Locations locations;
};

TEST_F(WindowConventions, TenCharacterFiguresShowWholeAtEveryWindowSize) {
    auto run = Start();
    AppState& state = run->state;
    // Sales of ten digits booked as rent, and a loan repaid from a cash box that
    // held nothing: negative balances on both sides of the balance sheet.
    Post(state, QStringLiteral("61"), QStringLiteral("40"), QStringLiteral("5779587304"));
    Post(state, QStringLiteral("20"), QStringLiteral("00"), QStringLiteral("524241185"));
    ASSERT_EQ(state.books().journal.Count(), 2);
    state.screens().SelectScreen(Screen::TrialBalance);

    using C = TrialBalancePanel::Column;
    const struct {
        int slot;
        C column;
        const char* text;
    } figures[] = {
        {61, C::Debit, "5779587304"},  {61, C::Balance, "5779587304"},
        {40, C::Credit, "5779587304"}, {40, C::Balance, "5779587304"},
        {0, C::Balance, "-524241185"}, {20, C::Balance, "-524241185"},
    };
    TrialBalanceScreen* screen = run->window.trialBalanceScreen();
    const QScrollBar* scrollBar = screen->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    ASSERT_TRUE(scrollBar);
    // The smallest window that is laid out (its outer height 6300 twips, the width
    // as small as the window goes), the window of a small screen, a large one.
    const int frameHeight = run->window.frameGeometry().height() - run->window.height();
    for (const QSize size :
         {QSize(1, 6300 / 15 - frameHeight), QSize(1024, 700), QSize(1600, 1000)}) {
        run->window.resize(size);
        QApplication::processEvents();
        const QString at =
            QStringLiteral("%1x%2").arg(run->window.width()).arg(run->window.height());
        for (const auto& figure : figures) {
            QLabel* label = screen->panel()->slotField(figure.slot, figure.column);
            const QString text = QString::fromLatin1(figure.text);
            EXPECT_EQ(label->text(), text);
            EXPECT_TRUE(label->isVisible());
            // Every character within the label, beside its margin.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(text),
                      label->contentsRect().width() - label->indent())
                << figure.text << " in " << label->width() << " pixels at " << at.toStdString();
            // And the label within the screen, clear of the scroll bar.
            const QRect shown(label->mapTo(screen, QPoint(0, 0)), label->size());
            EXPECT_GE(shown.left(), 0) << figure.text << " at " << at.toStdString();
            EXPECT_LT(shown.right(), scrollBar->x()) << figure.text << " at " << at.toStdString();
        }
    }
}

TEST_F(WindowConventions, TenRestartsGiveTheSameWindow) {
    QRect first;
    bool framed = false;
    {
        auto run = Start();
        run->window.showNormal();
        run->window.setGeometry(120, 90, 1000, 680);
        QApplication::processEvents();
        first = run->window.geometry();
        // An X server without a window manager draws no frames; the offscreen
        // platform and window managers do.
        framed = run->window.frameGeometry() != run->window.geometry();
        Close(*run);
    }
    for (int restart = 1; restart <= 10; ++restart) {
        auto run = Start(true);
        // Where windows have frames, this one has got its frame only now.
        if (framed) {
            EXPECT_NE(run->window.frameGeometry(), run->window.geometry());
        }
        ASSERT_TRUE(test::WaitFor([&] { return run->window.isVisible(); }));
        EXPECT_FALSE(run->window.isMaximized());
        EXPECT_EQ(run->window.geometry(), first) << "restart " << restart;
        Close(*run);
    }
}

TEST_F(WindowConventions, SettingsChangedByHandAreObeyedOverTheRecordedGeometry) {
    {
        auto run = Start();
        run->window.showNormal();
        run->window.setGeometry(120, 90, 1000, 680);
        QApplication::processEvents();
        Close(*run);
    }
    // Line 4, the window state, set to maximised.
    QFile file(locations.settingsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    ASSERT_GE(lines.size(), 8);
    lines[3] = "2\r";
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n'));
    file.close();

    auto run = Start();
    EXPECT_TRUE(test::WaitFor([&] { return run->window.isMaximized(); }));
}

TEST_F(WindowConventions, ShortcutsReachTheirCommandsAndTheToolTipsNameThem) {
    auto run = Start();
    MainWindow& window = run->window;
    AppState& state = run->state;
    Post(state, QStringLiteral("00"), QStringLiteral("40"), QStringLiteral("1000"));
    state.journalList().SelectRow(0);
    QSignalSpy clicked(window.topStrip(), &TopStrip::imageClicked);
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    };

    const struct {
        int button;
        const char* toolTip;
    } toolTips[] = {{0, "新規 (Ctrl+N)"},
                    {1, "開く (Ctrl+O)"},
                    {2, "保存 (Ctrl+S)"},
                    {6, "印刷 (Ctrl+P)"},
                    {4, "説明書 (F1)"}};
    for (const auto& tip : toolTips)
        EXPECT_EQ(window.topStrip()->imageButton(tip.button)->toolTip(),
                  QString::fromUtf8(tip.toolTip));
    EXPECT_EQ(window.entryPanel()->listButton(2)->toolTip(), QStringLiteral("検索します (Ctrl+F)"));

    {
        test::ModalScript script;
        script.Click(QStringLiteral("OK"));
        press(Qt::Key_S);
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(script.seen()[0].title, QStringLiteral("保存"));
    }
    {
        test::ModalScript script;
        script.Then([](QWidget* dialog) { dialog->close(); });
        press(Qt::Key_F);
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(script.seen()[0].title, QStringLiteral("検索"));
    }
    press(Qt::Key_P);
    press(Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(run->urls.opened.size(), 1);
    {
        test::ModalScript script;
        script.Then([](QWidget* dialog) { dialog->close(); });
        press(Qt::Key_N);
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(script.seen()[0].title, BusinessTypeForm::kCaption);
    }
    press(Qt::Key_O);
    EXPECT_TRUE(state.files().filePanelVisible());
    QList<int> indexes;
    for (const QList<QVariant>& signal : clicked) indexes.append(signal.at(0).toInt());
    EXPECT_EQ(indexes, (QList<int>{2, 6, 4, 0, 1}));

    // With the file panel up, the toolbar is out of reach, and so are its keys.
    press(Qt::Key_S);
    EXPECT_EQ(clicked.size(), 5);
}

// The program as it starts: the keyboard is in the date field at once.
TEST(DesktopStart, KeyboardFocusIsInTheDateField) {
    QTemporaryDir root;
    const QString runtime = root.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    {
        FolderInputs folders;
        folders.programFolder = test::BinDir();
        folders.homeFolder = root.path();
        folders.settingsBase = root.filePath(QStringLiteral("config"));
        folders.desktopFolder = root.filePath(QStringLiteral("Desktop"));
        DesktopApplication program(folders);
        test::ModalScript script;
        script.ChooseType(kCorporate).NameFile(QStringLiteral("山田商店"), 2024);
        program.Start(false);
        EXPECT_TRUE(script.done());
        QLineEdit* date = program.window().entryPanel()->dateField();
        EXPECT_TRUE(test::WaitFor([&] { return date->hasFocus(); }))
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : std::string("no focus"));
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

}  // namespace
