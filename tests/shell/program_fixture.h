#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "shell/desktop_application.h"
#include "shell/entry_panel.h"
#include "shell/gui_test_support.h"
#include "support/test_support.h"

namespace tovmira::test {

// The whole program over a home, settings base, desktop and runtime folder of its
// own, started as on a first day (corporate books 山田商店2024), its window active.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The hand-off channel lies in the runtime folder, which must be private.
        runtime = root.filePath(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());

        FolderInputs folders;
        folders.programFolder = BinDir();
        folders.homeFolder = root.path();
        folders.settingsBase = root.filePath(QStringLiteral("config"));
        folders.desktopFolder = root.filePath(QStringLiteral("Desktop"));
        program = std::make_unique<DesktopApplication>(folders);
        ModalScript script;
        script.ChooseType(kCorporate).NameFile(QStringLiteral("山田商店"), 2024);
        program->Start(false);
        ASSERT_TRUE(script.done());
        window().resize(1200, 820);
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    void TearDown() override {
        program.reset();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    MainWindow& window() { return program->window(); }
    AppState& state() { return program->state(); }
    EntryPanelView& entry() { return *window().entryPanel(); }

    QTemporaryDir root;
    QString runtime;
    QByteArray savedRuntime;
    std::unique_ptr<DesktopApplication> program;
};

}  // namespace tovmira::test
