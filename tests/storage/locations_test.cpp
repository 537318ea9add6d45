#include "storage/locations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/cp932.h"
#include "platform/folders.h"

using namespace tovmira;

namespace {

// A program folder, a home folder and a settings base inside one temporary folder.
class LocationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        ASSERT_TRUE(QDir(temp_.path()).mkpath(QStringLiteral("app/bin")));
        ASSERT_TRUE(QDir(temp_.path()).mkpath(QStringLiteral("home")));
    }

    QString Path(const QString& relative) const { return temp_.path() + u'/' + relative; }

    FolderInputs Inputs() const {
        FolderInputs inputs;
        inputs.programFolder = Path(QStringLiteral("app/bin"));
        inputs.homeFolder = Path(QStringLiteral("home"));
        inputs.settingsBase = Path(QStringLiteral("config"));
        inputs.desktopFolder = Path(QStringLiteral("desktop"));
        return inputs;
    }

    void WriteFile(const QString& relative, const QByteArray& bytes) const {
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir temp_;
};

}  // namespace

TEST_F(LocationsTest, WithoutPathFileEverythingLivesUnderHomeAndTheProgramsSettingsFolder) {
    const Locations locations = ResolveLocations(Inputs());
    EXPECT_EQ(locations.programFolder, Path(QStringLiteral("app/bin")));
    EXPECT_EQ(locations.dataRoot, Path(QStringLiteral("home/")));
    EXPECT_EQ(locations.dataFolder, Path(QStringLiteral("home/vu_Data")));
    EXPECT_EQ(locations.backupFolder, Path(QStringLiteral("home/vu_Data/Bak")));
    // Named after the program, not after the folder it lies in.
    EXPECT_EQ(locations.settingsFolder, Path(QStringLiteral("config/tovmira")));
    EXPECT_TRUE(QFileInfo(locations.settingsFolder).isDir());
    EXPECT_EQ(locations.settingsFile, Path(QStringLiteral("config/tovmira/tovmira.ini")));
    EXPECT_FALSE(QFileInfo::exists(locations.settingsFile));

    EXPECT_FALSE(QFileInfo::exists(locations.dataFolder));
    EXPECT_TRUE(CreateDataFolders(locations));
    EXPECT_TRUE(QFileInfo(locations.backupFolder).isDir());
    EXPECT_TRUE(CreateDataFolders(locations));  // present already: still fine
}

TEST_F(LocationsTest, PathFileNamesTheDataRootOnlyWhenItsFolderExists) {
    ASSERT_TRUE(QDir(temp_.path()).mkpath(QStringLiteral("books")));
    ASSERT_TRUE(QDir(temp_.path()).mkpath(QStringLiteral("home/rel")));
    ASSERT_TRUE(QDir(temp_.path()).mkpath(QStringLiteral("帳簿")));
    const QString books = Path(QStringLiteral("books"));
    const QString home = Path(QStringLiteral("home/"));
    const QString japanese = Path(QStringLiteral("帳簿"));
    struct Case {
        const char* label;
        QByteArray content;
        QString expectedRoot;
    };
    const Case cases[] = {
        {"folder with separator", (books + u'/').toUtf8(), books + u'/'},
        {"folder without separator gets one", books.toUtf8(), books + u'/'},
        {"only the first line counts", (books + QStringLiteral("/\r\n/elsewhere/\r\n")).toUtf8(),
         books + u'/'},
        {"missing folder", Path(QStringLiteral("nowhere/")).toUtf8(), home},
        {"empty file", QByteArray(), home},
        {"empty first line", QByteArray("\r\n") + books.toUtf8(), home},
        {"relative to the home folder", QByteArray("rel"), home + QStringLiteral("rel/")},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + japanese.toUtf8(), japanese + u'/'},
        {"CP932", EncodeCp932(japanese), japanese + u'/'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteFile(QStringLiteral("home/zspath.txt"), c.content);
        const Locations locations = ResolveLocations(Inputs());
        EXPECT_EQ(locations.dataRoot, c.expectedRoot);
        EXPECT_EQ(locations.dataFolder, c.expectedRoot + QStringLiteral("vu_Data"));
        EXPECT_EQ(locations.backupFolder, c.expectedRoot + QStringLiteral("vu_Data/Bak"));
    }
}

TEST_F(LocationsTest, SettingsFileInTheProgramFolderIsPreferred) {
    WriteFile(QStringLiteral("app/bin/tovmira.ini"), "x\r\n");
    const Locations locations = ResolveLocations(Inputs());
    EXPECT_EQ(locations.settingsFile, Path(QStringLiteral("app/bin/tovmira.ini")));
    // The settings folder is still there for the other per-user files.
    EXPECT_TRUE(QFileInfo(locations.settingsFolder).isDir());
}

TEST_F(LocationsTest, SettingsBaseFollowsXdgConfigHomeOrFallsBackToDotConfig) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    FolderInputs inputs = Inputs();
    inputs.settingsBase.clear();

    qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("xdg")).toUtf8());
    const QString fromXdg = SettingsBase(inputs);
    qputenv("XDG_CONFIG_HOME", "relative/is/ignored");
    const QString fromRelative = SettingsBase(inputs);
    qunsetenv("XDG_CONFIG_HOME");
    const QString fromHome = SettingsBase(inputs);
    const Locations locations = ResolveLocations(inputs);

    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
#ifndef Q_OS_WIN
    EXPECT_EQ(fromXdg, Path(QStringLiteral("xdg")));
    EXPECT_EQ(fromRelative, Path(QStringLiteral("home/.config")));
    EXPECT_EQ(fromHome, Path(QStringLiteral("home/.config")));
    EXPECT_EQ(locations.settingsFolder, Path(QStringLiteral("home/.config/tovmira")));
#endif
}

TEST(Locations, FilePathsStayInsideTheirFolders) {
    Locations locations;
    locations.dataFolder = QStringLiteral("/d/vu_Data");
    locations.backupFolder = QStringLiteral("/d/vu_Data/Bak");
    EXPECT_EQ(AccountingFilePath(locations, QStringLiteral("会社A2024")),
              QStringLiteral("/d/vu_Data/会社A2024"));
    EXPECT_EQ(BackupFilePath(locations, QStringLiteral("無題")),
              QStringLiteral("/d/vu_Data/Bak/無題"));
    for (const char* name : {"", ".", "..", "../x", "a/b", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AccountingFilePath(locations, QString::fromUtf8(name)), QString());
        EXPECT_EQ(BackupFilePath(locations, QString::fromUtf8(name)), QString());
    }
}

TEST(Folders, DriveRootOfAWindowsProgramFolder) {
    const struct {
        const char* folder;
        const char* root;
    } cases[] = {
        {"C:/Apps/Books", "C:/"},
        {"C:\\Apps\\Books", "C:/"},
        {"D:/", "D:/"},
        {"E:", "E:/"},
        {"//server/share/apps/books", "//server/share/"},
        {"\\\\server\\share", "//server/share/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DriveRootOfProgramFolder(QString::fromUtf8(c.folder)), QString::fromUtf8(c.root))
            << c.folder;
}

TEST_F(LocationsTest, DesktopFolderIsCreatedWhenMissing) {
    const QString desktop = DesktopFolder(Inputs());
    EXPECT_EQ(desktop, Path(QStringLiteral("desktop")));
    EXPECT_TRUE(QFileInfo(desktop).isDir());
}
