#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "shell/program_fixture.h"
#include "storage/settings_file.h"
#include "support/test_support.h"

namespace tovmira::test {

// The program over folders of its own, with the small books in the data folder and a
// settings file naming them, so that it starts without a dialog.
class DesktopFixture : public ProgramFolders {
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
        ProgramFolders::SetUp();
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("vu_Data/Bak"))));
        ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("views_small.dat")), DataFile(kBooks)));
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
};

}  // namespace tovmira::test
