#include "storage/backups.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "storage/companion_files.h"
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
    EXPECT_TRUE(RefreshBackup(locations_, name_, QDateTime::currentDateTime()).ok);
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "opened version");
    EXPECT_TRUE(BackupExists(locations_, name_));

    Write(Data(name_), "later version");
    const BackupResult result = RefreshBackup(locations_, name_, QDateTime::currentDateTime());
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "later version");
}

TEST_F(BackupsTest, RefreshWithoutTheFileKeepsTheOldCopy) {
    Write(Backup(name_), "old copy");
    const BackupResult result = RefreshBackup(locations_, name_, QDateTime::currentDateTime());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "old copy");
}

TEST_F(BackupsTest, DamagedCopiesNeverReplaceOneAnotherAndAreNotMadeTwice) {
    const QDateTime now(QDate(2024, 12, 31), QTime(23, 59, 59));
    Write(Data(name_), "first damage");
    const QString first = KeepDamagedCopy(locations_, name_, now);
    Write(Data(name_), "second damage");
    const QString second = KeepDamagedCopy(locations_, name_, now);
    Write(Data(name_), "third damage");
    const QString third = KeepDamagedCopy(locations_, name_, now);

    EXPECT_EQ(first, Backup(name_ + QStringLiteral(".damaged-20241231-235959")));
    EXPECT_EQ(second, first + QStringLiteral("-2"));
    EXPECT_EQ(third, first + QStringLiteral("-3"));
    EXPECT_EQ(test::ReadBytes(first), "first damage");
    EXPECT_EQ(test::ReadBytes(second), "second damage");
    // The damaged file itself and its real backup are left alone.
    EXPECT_EQ(test::ReadBytes(Data(name_)), "third damage");
    EXPECT_FALSE(BackupExists(locations_, name_));

    // The same damage found again, at any later time, points to its earlier copy.
    const QDateTime later = now.addDays(1);
    EXPECT_EQ(KeepDamagedCopy(locations_, name_, later), third);
    Write(Data(name_), "second damage");
    EXPECT_EQ(KeepDamagedCopy(locations_, name_, later), second);
    EXPECT_EQ(QDir(locations_.backupFolder).entryList(QDir::Files).size(), 3);
    // Another book's copy with the same bytes is not this book's copy.
    Write(Data(QStringLiteral("会社B2024")), "first damage");
    EXPECT_EQ(KeepDamagedCopy(locations_, QStringLiteral("会社B2024"), later),
              Backup(QStringLiteral("会社B2024.damaged-20250101-235959")));
}

TEST_F(BackupsTest, FileLargerThanAnyBooksIsNotCopiedAsDamaged) {
    // Sparse: it takes no room here, but a copy would write every byte.
    QFile huge(Data(name_));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(qint64(1) << 30));
    huge.close();
    EXPECT_EQ(KeepDamagedCopy(locations_, name_, QDateTime::currentDateTime()), QString());
    EXPECT_TRUE(QDir(locations_.backupFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(BackupsTest, GenerationsKeepTheLastTenOpensOfDifferentContent) {
    const QDateTime start(QDate(2024, 6, 1), QTime(9, 0, 0));
    // Twelve different versions, each opened twice, and two opens in one second.
    for (int version = 1; version <= 12; ++version) {
        Write(Data(name_), QByteArray("version ") + QByteArray::number(version));
        for (int open = 0; open < 2; ++open)
            ASSERT_TRUE(RefreshBackup(locations_, name_, start.addSecs(version * 60 + open)).ok);
    }
    Write(Data(name_), "version 13");
    ASSERT_TRUE(RefreshBackup(locations_, name_, start.addSecs(12 * 60)).ok);

    const QStringList generations = BackupGenerations(locations_, name_);
    ASSERT_EQ(generations.size(), kBackupGenerations);
    const QString folder = GenerationFolderPath(locations_, name_);
    EXPECT_EQ(folder, locations_.backupFolder + QStringLiteral("/世代/") + name_);
    // Versions 1 to 3 were pruned, oldest first; 4 to 13 are kept in order.
    for (int i = 0; i < kBackupGenerations; ++i)
        EXPECT_EQ(test::ReadBytes(generations[i]),
                  QByteArray("version ") + QByteArray::number(i + 4));
    EXPECT_EQ(generations.first(), folder + u'/' + name_ + QStringLiteral("_20240601-090400"));
    EXPECT_EQ(generations.last(), folder + u'/' + name_ + QStringLiteral("_20240601-091200-2"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), kBackupGenerations);
    // The single backup copy is still the file as last opened.
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "version 13");
    // The file panel lists files of the data folder only.
    EXPECT_TRUE(QDir(locations_.dataFolder).entryList(QDir::Files).contains(name_));
    EXPECT_EQ(QDir(locations_.dataFolder).entryList(QDir::Files).size(), 1);
}

TEST_F(BackupsTest, FailedCopyKeepsTheOldBackupAndTheDataFile) {
    Write(Backup(name_), "old backup");
    Write(Data(name_), QByteArray(20000, 'n'));
    Write(Backup(QStringLiteral("会社B2024")), QByteArray(20000, 'b'));
    Write(Data(QStringLiteral("会社B2024")), "damaged");
    // Writes past 4 KB fail (as on a full disk) while the copies are made.
    BackupResult refreshed;
    BackupResult restored;
    {
        const test::FileSizeLimit limit(4096);
        refreshed = RefreshBackup(locations_, name_, QDateTime::currentDateTime());
        restored = RestoreFromBackup(locations_, QStringLiteral("会社B2024"));
    }

    EXPECT_FALSE(refreshed.ok);
    EXPECT_FALSE(refreshed.error.isEmpty());
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "old backup");
    EXPECT_FALSE(restored.ok);
    EXPECT_EQ(test::ReadBytes(Data(QStringLiteral("会社B2024"))), "damaged");
    // No half-written file is left behind anywhere.
    EXPECT_EQ(QDir(locations_.backupFolder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_EQ(QDir(locations_.dataFolder).entryList(QDir::Files | QDir::Hidden).size(), 2);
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
    EXPECT_FALSE(RefreshBackup(locations_, name, QDateTime::currentDateTime()).ok);
    EXPECT_FALSE(RestoreFromBackup(locations_, name).ok);
    EXPECT_EQ(KeepDamagedCopy(locations_, name, QDateTime::currentDateTime()), QString());
    EXPECT_EQ(test::ReadBytes(outside), "keep");
    EXPECT_EQ(test::ReadBytes(locations_.dataFolder + QStringLiteral("/precious")), "inside");
}

TEST_F(BackupsTest, CompanionFilesAreCopiedWithTheBackupButNotTheRecoveryCopy) {
    Write(Data(name_), "books");
    ASSERT_TRUE(CreateCompanionFolder(locations_, name_));
    Write(CompanionFilePath(locations_, name_, CompanionFile::History), "history v1");
    Write(CompanionFilePath(locations_, name_, CompanionFile::TaxReturnSettings), "method");
    Write(CompanionFilePath(locations_, name_, CompanionFile::AssetRegister), "assets");
    Write(CompanionFilePath(locations_, name_, CompanionFile::StatementsSettings), "deduction");
    Write(CompanionFilePath(locations_, name_, CompanionFile::RecoveryCopy), "unsaved");
    Write(CompanionFilePath(locations_, name_, CompanionFile::PendingHistory), "waiting");

    const BackupResult result = RefreshBackup(locations_, name_, QDateTime::currentDateTime());
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(test::ReadBytes(BackupCompanionFilePath(locations_, name_, CompanionFile::History)),
              "history v1");
    EXPECT_EQ(test::ReadBytes(
                  BackupCompanionFilePath(locations_, name_, CompanionFile::TaxReturnSettings)),
              "method");
    EXPECT_EQ(
        test::ReadBytes(BackupCompanionFilePath(locations_, name_, CompanionFile::AssetRegister)),
        "assets");
    EXPECT_EQ(test::ReadBytes(
                  BackupCompanionFilePath(locations_, name_, CompanionFile::StatementsSettings)),
              "deduction");
    EXPECT_FALSE(
        QFileInfo::exists(BackupCompanionFilePath(locations_, name_, CompanionFile::RecoveryCopy)));
    EXPECT_FALSE(QFileInfo::exists(
        BackupCompanionFilePath(locations_, name_, CompanionFile::PendingHistory)));

    // A later open copies the grown history over the earlier copy.
    Write(CompanionFilePath(locations_, name_, CompanionFile::History), "history v2");
    ASSERT_TRUE(RefreshBackup(locations_, name_, QDateTime::currentDateTime()).ok);
    EXPECT_EQ(test::ReadBytes(BackupCompanionFilePath(locations_, name_, CompanionFile::History)),
              "history v2");
}

TEST_F(BackupsTest, CompanionPathsStayInsideTheirFolderAndAreNeverListedAsBooks) {
    EXPECT_TRUE(CompanionFolderPath(locations_, QStringLiteral("..")).isEmpty());
    EXPECT_TRUE(
        CompanionFilePath(locations_, QStringLiteral("a/b"), CompanionFile::History).isEmpty());
    ASSERT_TRUE(CreateCompanionFolder(locations_, name_));
    Write(CompanionFilePath(locations_, name_, CompanionFile::History), "x");
    // The file panel lists the data folder's files; the companion files are not among them.
    EXPECT_TRUE(QDir(locations_.dataFolder).entryList(QDir::Files).isEmpty());
}

// Books saved over a file of other books keep that file first: as a dated
// generation, and as the backup copy when there was none, which a later open's
// refresh would otherwise be the first to make.
TEST_F(BackupsTest, AFileAboutToBeReplacedIsKept) {
    const QDateTime now(QDate(2024, 7, 1), QTime(8, 0, 0));
    Write(Data(name_), "the year's books");
    const BackupResult kept = KeepReplacedFile(locations_, name_, now);
    ASSERT_TRUE(kept.ok) << kept.error.toStdString();
    EXPECT_EQ(BackupGenerations(locations_, name_),
              QStringList{GenerationFolderPath(locations_, name_) + u'/' + name_ +
                          QStringLiteral("_20240701-080000")});
    EXPECT_EQ(test::ReadBytes(BackupGenerations(locations_, name_).last()), "the year's books");
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "the year's books");

    // With a backup of the last open there, that stays as it is; the replaced file
    // is one generation more, and kept once however often it is asked for.
    Write(Data(name_), "saved since");
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(KeepReplacedFile(locations_, name_, now.addSecs(60 + i)).ok);
    EXPECT_EQ(test::ReadBytes(Backup(name_)), "the year's books");
    ASSERT_EQ(BackupGenerations(locations_, name_).size(), 2);
    EXPECT_EQ(test::ReadBytes(BackupGenerations(locations_, name_).last()), "saved since");
    EXPECT_EQ(test::ReadBytes(Data(name_)), "saved since");

    // Nothing to keep is no failure; a name leading elsewhere is.
    EXPECT_TRUE(KeepReplacedFile(locations_, QStringLiteral("新しい会社2024"), now).ok);
    EXPECT_FALSE(KeepReplacedFile(locations_, QStringLiteral("../x"), now).ok);
}

TEST_F(BackupsTest, AFileThatCannotBeKeptIsSaidSoTheSaveCanStop) {
    Write(Data(name_), QByteArray(20000, 'x'));
    BackupResult kept;
    {
        test::FileSizeLimit limit(4096);
        kept = KeepReplacedFile(locations_, name_, QDateTime::currentDateTime());
    }
    EXPECT_FALSE(kept.ok);
    EXPECT_FALSE(kept.error.isEmpty());
    EXPECT_TRUE(BackupGenerations(locations_, name_).isEmpty());
    EXPECT_EQ(test::ReadBytes(Data(name_)), QByteArray(20000, 'x'));
}
