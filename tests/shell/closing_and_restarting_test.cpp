// What the real window leaves for the next start when it closes, and what a
// second start of the built program does while it runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QProcess>

#include "shell/desktop_fixture.h"
#include "shell/gui_test_support.h"
#include "shell/single_instance.h"
#include "shell/ui_style.h"
#include "support/program_environment.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace tovmira;

namespace {

using ClosingAndRestarting = test::DesktopFixture;

// A normal window placement, as a user left it at an earlier close.
Settings RememberedPlacement() {
    Settings settings = test::DesktopFixture::DefaultSettings();
    settings.windowState = kWindowNormal;
    settings.width = 12000;
    settings.height = 9000;
    settings.left = 1500;
    settings.top = 1200;
    return settings;
}

}  // namespace

TEST_F(ClosingAndRestarting, CloseRemembersThePlacementOnlyOfAWindowStartedPlainAndNotMinimised) {
    struct Case {
        const char* name;
        bool arguments;
        bool minimise;
        bool placementSaved;
    };
    const Case cases[] = {
        {"plain start", false, false, true},
        {"started with a file argument", true, false, false},
        {"closed while minimised", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgram(c.arguments, RememberedPlacement());
        // The user moves and resizes the window before closing it.
        window().showNormal();
        window().setGeometry(40, 30, 1100, 760);
        QApplication::processEvents();
        const QRect moved = window().frameGeometry();
        if (c.minimise) {
            window().showMinimized();
            ASSERT_TRUE(test::WaitFor([&] { return window().isMinimized(); }));
        }
        test::ModalScript script;  // no question: the books are saved
        ASSERT_TRUE(window().close());
        EXPECT_TRUE(script.seen().isEmpty());

        Settings written;
        ASSERT_TRUE(ReadSettingsFile(program->locations().settingsFile, written));
        EXPECT_EQ(written.lastFileName, kBooks);
        Settings expected = RememberedPlacement();
        if (c.placementSaved) {
            expected.width = ui::TwipsFromPixels(moved.width());
            expected.height = ui::TwipsFromPixels(moved.height());
            expected.left = ui::TwipsFromPixels(moved.x());
            expected.top = ui::TwipsFromPixels(moved.y());
            ASSERT_NE(expected, RememberedPlacement()) << "the window did not move";
        }
        EXPECT_EQ(written.windowState, expected.windowState);
        EXPECT_EQ(written.width, expected.width);
        EXPECT_EQ(written.height, expected.height);
        EXPECT_EQ(written.left, expected.left);
        EXPECT_EQ(written.top, expected.top);
    }
}

TEST_F(ClosingAndRestarting, SecondStartOfTheProgramEndsAndBringsTheRunningWindowForward) {
    StartProgram(false);
    // This test plays the running copy: it holds the lock and listens.
    SingleInstance running;
    ASSERT_EQ(running.Acquire(program->locations().settingsFolder).outcome,
              SingleInstance::Outcome::Acquired);
    ASSERT_TRUE(program->listener().isListening());
    window().showMinimized();
    ASSERT_TRUE(test::WaitFor([&] { return window().isMinimized(); }));

    QProcess second;
    QProcessEnvironment env =
        test::ProgramEnvironment(root.path(), root.filePath(QStringLiteral("config")), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(QDir(test::BinDir()).filePath(QStringLiteral("tovmira")));
    // The running copy answers the second one's signal while this waits.
    ASSERT_TRUE(test::WaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardError(), QByteArray());
    EXPECT_TRUE(test::WaitFor([&] { return !window().isMinimized() && window().isVisible(); }));
    // The second copy opened nothing of its own: the books are untouched.
    EXPECT_EQ(state().document().fileName(), kBooks);
    EXPECT_EQ(state().document().modifiedState(), kSaved);
}

TEST_F(ClosingAndRestarting, ChannelThatCannotOpenIsToldInTheWindowAndTheProgramRuns) {
    // No runtime folder, and a file where the program's own folder for the
    // channel would be made.
    const QString temp = root.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temp));
    QFile planted(QDir(temp).filePath(QStringLiteral("tovmira-%1").arg(::geteuid())));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    test::ModalScript script;
    script.Click(QStringLiteral("OK"));
    StartProgram(false);
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);

    ASSERT_EQ(script.seen().size(), 1);
    EXPECT_TRUE(script.seen()[0].text.startsWith(
        QStringLiteral("ほかのプログラムから記帳を受け取れません")))
        << script.seen()[0].text.toStdString();
    EXPECT_TRUE(script.seen()[0].text.contains(planted.fileName()))
        << script.seen()[0].text.toStdString();
    EXPECT_EQ(script.seen()[0].title, kMainWindowCaption);
    EXPECT_FALSE(program->listener().isListening());
    EXPECT_TRUE(window().isVisible());
}
