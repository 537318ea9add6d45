#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "shell/desktop_application.h"
#include "storage/settings_file.h"
#include "support/test_support.h"

namespace tovmira::test {

// The program as main() puts it together, over a home, settings base, desktop and
// runtime folder of its own, with the small books in the data folder and a
// settings file naming them, so that it starts without a dialog.
class DesktopFixture : public ::testing::Test {
public:
    static inline const QString kBooks = QStringLiteral("山田商店2024");

    // The settings of an earlier run that left the books open.
    static Settings DefaultSettings() {
        Settings settings;
        settings.lastFileName = kBooks;
        return settings;
    }

protected:
    void SetUp() override {
        // The channel lies in the runtime folder, which must be private.
        runtime = root.filePath(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("vu_Data/Bak"))));
        ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("views_small.dat")), DataFile(kBooks)));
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
        return folders;
    }

    // A new program (the one before, if any, is gone first) whose settings file
    // holds these settings, started with or without command-line arguments.
    void StartProgram(bool arguments, const Settings& settings = DefaultSettings()) {
        program.reset();
        program = std::make_unique<DesktopApplication>(Folders());
        ASSERT_TRUE(WriteSettingsFile(program->locations().settingsFile, settings).ok);
        program->Start(arguments);
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    MainWindow& window() { return program->window(); }
    AppState& state() { return program->state(); }
    QString DataFile(const QString& name) const {
        return root.filePath(QStringLiteral("vu_Data/") + name);
    }

    QTemporaryDir root;
    QString runtime;
    QByteArray savedRuntime;
    std::unique_ptr<DesktopApplication> program;
};

}  // namespace tovmira::test
