#include "storage/backups.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "storage/locations.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

class BackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        FolderInputs inputs;
        inputs.programFolder = temp_.filePath(QStringLiteral("app"));
        inputs.homeFolder = temp_.filePath(QStringLiteral("home"));
        inputs.settingsBase = temp_.filePath(QStringLiteral("config"));
        locations_ = ResolveLocations(inputs);
        ASSERT_TRUE(CreateDataFolders(locations_));
    }

    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    QString Data(const QString& name) const { return AccountingFilePath(locations_, name); }
    QString Backup(const QString& name) const { return BackupFilePath(locations_, name); }

    QTemporaryDir temp_;
    Locations locations_;
    const QString name_ = QStringLiteral("会社A2024");
};

}  // namespace

TEST_F(BackupsTest, RefreshReplacesTheOldCopyWithTheFile) {
    Write(Data(name_), "opened version");
    EXPECT_TRUE(RefreshBackup(locations_, name_).ok);
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "opened version");
    EXPECT_TRUE(BackupExists(locations_, name_));

    Write(Data(name_), "later version");
    const BackupResult result = RefreshBackup(locations_, name_);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "later version");
}

TEST_F(BackupsTest, RefreshWithoutTheFileKeepsTheOldCopy) {
    Write(Backup(name_), "old copy");
    const BackupResult result = RefreshBackup(locations_, name_);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "old copy");
}

TEST_F(BackupsTest, DamagedCopiesNeverReplaceOneAnother) {
    const QDateTime now(QDate(2024, 12, 31), QTime(23, 59, 59));
    Write(Data(name_), "first damage");
    const QString first = KeepDamagedCopy(locations_, name_, now);
    Write(Data(name_), "second damage");
    const QString second = KeepDamagedCopy(locations_, name_, now);
    const QString third = KeepDamagedCopy(locations_, name_, now);

    EXPECT_EQ(first, Backup(name_ + QStringLiteral(".damaged-20241231-235959")));
    EXPECT_EQ(second, first + QStringLiteral("-2"));
    EXPECT_EQ(third, first + QStringLiteral("-3"));
    EXPECT_EQ(test::ReadBytes(first), "first damage");
    EXPECT_EQ(test::ReadBytes(second), "second damage");
    // The damaged file itself and its real backup are left alone.
    EXPECT_EQ(test::ReadBytes(Data(name_)), "second damage");
    EXPECT_FALSE(BackupExists(locations_, name_));
}

TEST_F(BackupsTest, DamagedCopyOfAMissingFileIsNotMade) {
    EXPECT_EQ(KeepDamagedCopy(locations_, name_, QDateTime::currentDateTime()), QString());
    EXPECT_TRUE(QDir(locations_.backupFolder).isEmpty());
}

TEST_F(BackupsTest, RestorePutsTheBackupInPlaceOfTheDamagedFile) {
    Write(Data(name_), "damaged");
    Write(Backup(name_), "good");
    EXPECT_TRUE(RestoreFromBackup(locations_, name_).ok);
    EXPECT_EQ(test::ReadBytes(Data(name_)), "good");
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "good");

    // The data file may be gone already.
    ASSERT_TRUE(QFile::remove(Data(name_)));
    EXPECT_TRUE(RestoreFromBackup(locations_, name_).ok);
    EXPECT_EQ(test::ReadBytes(Data(name_)), "good");
}

TEST_F(BackupsTest, RestoreWithoutBackupLeavesTheFile) {
    Write(Data(name_), "damaged");
    EXPECT_FALSE(BackupExists(locations_, name_));
    EXPECT_FALSE(RestoreFromBackup(locations_, name_).ok);
    EXPECT_EQ(test::ReadBytes(Data(name_)), "damaged");
}

TEST_F(BackupsTest, NamesLeadingOutOfTheFoldersTouchNothing) {
    // A file beside the data folder that a crafted name would otherwise reach.
    const QString outside = locations_.dataRoot + QStringLiteral("precious");
    Write(outside, "keep");
    Write(locations_.dataFolder + QStringLiteral("/precious"), "inside");
    const QString name = QStringLiteral("../precious");
    EXPECT_FALSE(RefreshBackup(locations_, name).ok);
    EXPECT_FALSE(RestoreFromBackup(locations_, name).ok);
    EXPECT_EQ(KeepDamagedCopy(locations_, name, QDateTime::currentDateTime()), QString());
    EXPECT_EQ(test::ReadBytes(outside), "keep");
    EXPECT_EQ(test::ReadBytes(locations_.dataFolder + QStringLiteral("/precious")), "inside");
}
