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
#include "support/program_environment.h"
#include "support/test_support.h"

namespace tovmira::test {

// The program as main() puts it together, over a home, settings base, desktop,
// documents and runtime folder of its own; each fixture starts it its own way.
class ProgramFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // The hand-off channel lies in the runtime folder, which must be private.
        runtime = root.filePath(QStringLiteral("run"));
        ASSERT_TRUE(test::MakePrivateFolder(runtime));
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("Documents"))));
    }

    void TearDown() override {
        program.reset();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    FolderInputs Folders() const {
        FolderInputs folders;
        folders.programFolder = BinDir();
        folders.homeFolder = root.path();
        folders.settingsBase = root.filePath(QStringLiteral("config"));
        folders.desktopFolder = root.filePath(QStringLiteral("Desktop"));
        folders.documentsFolder = root.filePath(QStringLiteral("Documents"));
        return folders;
    }

    // Makes the program and starts it as on a first day, when there are no books
    // yet: corporate books named 山田商店2024. True when both dialogs came.
    bool StartFirstDay() {
        program = std::make_unique<DesktopApplication>(Folders());
        ModalScript script;
        script.ChooseType(kCorporate).NameFile(QStringLiteral("山田商店"), 2024);
        program->Start(false);
        return script.done();
    }

    MainWindow& window() { return program->window(); }
    AppState& state() { return program->state(); }
    EntryPanelView& entry() { return *window().entryPanel(); }
    QString DataFile(const QString& name) const {
        return root.filePath(QStringLiteral("vu_Data/") + name);
    }

    QTemporaryDir root;
    QString runtime;
    QByteArray savedRuntime;
    std::unique_ptr<DesktopApplication> program;
};

// Started as on a first day, its window 1200 x 820 and active.
class ProgramFixture : public ProgramFolders {
protected:
    void SetUp() override {
        ProgramFolders::SetUp();
        ASSERT_TRUE(StartFirstDay());
        window().resize(1200, 820);
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
};

}  // namespace tovmira::test
