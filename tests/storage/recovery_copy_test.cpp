#include "storage/recovery_copy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "storage/accounting_file_writer.h"
#include "storage/companion_files.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

Books WithTemplate(const QString& name) {
    Books books;
    books.templateNames.append(name);
    books.templateTexts.append(QStringLiteral("61,10,家賃,80000,0"));
    return books;
}

class RecoveryCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        locations.dataFolder = dir.filePath(QStringLiteral("vu_Data"));
        locations.backupFolder = dir.filePath(QStringLiteral("vu_Data/Bak"));
        ASSERT_TRUE(QDir().mkpath(locations.backupFolder));
    }
    QString Data() const { return AccountingFilePath(locations, kName); }
    QString Copy() const { return RecoveryCopyPath(locations, kName); }
    void SaveData(const Books& books) { ASSERT_TRUE(WriteAccountingFile(Data(), books).ok); }
    void SetModified(const QString& path, const QDateTime& time) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    const QString kName = QStringLiteral("山田商店2024");
    QTemporaryDir dir;
    Locations locations;
};

}  // namespace

// The origin follows the books where no reader of accounting files looks: the
// copy reads as the books it holds, and the origin reads back as written.
TEST_F(RecoveryCopyTest, TheOriginIsRecordedAfterTheBooks) {
    const Books saved = WithTemplate(QStringLiteral("保存"));
    SaveData(saved);
    const RecoveryOrigin origin = OriginOfDataFile(locations, kName, NewBooksId());
    EXPECT_EQ(origin.fileSize, QFileInfo(Data()).size());
    const Books unsaved = WithTemplate(QStringLiteral("未保存"));
    ASSERT_TRUE(WriteRecoveryCopy(locations, kName, unsaved, origin).ok);

    EXPECT_TRUE(test::ReadBytes(Copy()).startsWith(AccountingFileBytes(unsaved)));
    Books read;
    ReadOptions options;
    options.chartFolder = test::BinDir();
    ASSERT_TRUE(ReadRecoveryCopy(Copy(), read, options).ok);
    EXPECT_EQ(read.templateNames, unsaved.templateNames);
    EXPECT_EQ(ReadRecoveryOrigin(Copy()), origin);

    // A copy of an older program has none.
    ASSERT_TRUE(WriteRecoveryCopy(locations, kName, unsaved).ok);
    EXPECT_EQ(ReadRecoveryOrigin(Copy()), std::nullopt);
    EXPECT_EQ(test::ReadBytes(Copy()), AccountingFileBytes(unsaved));
}

// Every way the data file can stand against a copy, and whether the copy is offered.
TEST_F(RecoveryCopyTest, ACopyIsOfferedWheneverItMayHoldWorkTheDataFileLacks) {
    const QDateTime opened(QDate(2024, 6, 1), QTime(9, 0));
    RecoveryOrigin origin{QStringLiteral("id"), kName, 1000, opened.toUTC()};
    RecoveryCopyFacts base;
    base.dataFileExists = true;
    base.dataFileSize = 1000;
    base.dataFileModified = opened;
    base.copyWritten = opened.addSecs(600);
    base.origin = origin;
    const auto with = [&base](auto change) {
        RecoveryCopyFacts facts = base;
        change(facts);
        return facts;
    };
    const struct {
        const char* what;
        RecoveryCopyFacts facts;
        RecoveryCopyState state;
    } cases[] = {
        {"the data file as the books began", base, RecoveryCopyState::UnsavedChanges},
        {"the same books in both", with([](RecoveryCopyFacts& f) { f.sameBooks = true; }),
         RecoveryCopyState::NothingNew},
        {"restored from the backup: rewritten after the copy", with([&](RecoveryCopyFacts& f) {
             f.dataFileModified = opened.addSecs(3600);
             f.dataFileSize = 900;
         }),
         RecoveryCopyState::DataFileChanged},
        {"restored with the same size",
         with([&](RecoveryCopyFacts& f) { f.dataFileModified = opened.addSecs(3600); }),
         RecoveryCopyState::DataFileChanged},
        {"replaced by other books", with([](RecoveryCopyFacts& f) { f.dataFileSize = 5; }),
         RecoveryCopyState::DataFileChanged},
        {"no data file", with([](RecoveryCopyFacts& f) { f.dataFileExists = false; }),
         RecoveryCopyState::DataFileMissing},
        {"books never saved: no data file then, one now", with([](RecoveryCopyFacts& f) {
             f.origin->fileSize = -1;
             f.origin->fileModified = {};
         }),
         RecoveryCopyState::DataFileChanged},
        {"an older program's copy, written after the data file",
         with([](RecoveryCopyFacts& f) { f.origin.reset(); }), RecoveryCopyState::UnsavedChanges},
        {"an older program's copy, older than the data file", with([&](RecoveryCopyFacts& f) {
             f.origin.reset();
             f.copyWritten = opened.addSecs(-60);
         }),
         RecoveryCopyState::DataFileChanged},
        {"an older program's copy of the same books", with([](RecoveryCopyFacts& f) {
             f.origin.reset();
             f.sameBooks = true;
         }),
         RecoveryCopyState::NothingNew},
    };
    for (const auto& c : cases) EXPECT_EQ(JudgeRecoveryCopy(c.facts), c.state) << c.what;
}

// The case of a damaged data file: the start restores the backup over it, which
// makes the data file newer than the copy. The copy is still offered.
TEST_F(RecoveryCopyTest, ACopyStaysOnOfferAfterTheDataFileIsRestored) {
    SaveData(WithTemplate(QStringLiteral("開いた時")));
    const RecoveryOrigin origin = OriginOfDataFile(locations, kName, NewBooksId());
    ASSERT_TRUE(
        WriteRecoveryCopy(locations, kName, WithTemplate(QStringLiteral("未保存")), origin).ok);
    std::optional<FoundRecoveryCopy> found = FindRecoveryCopy(locations, kName);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->state, RecoveryCopyState::UnsavedChanges);
    EXPECT_TRUE(found->newerThanDataFile);
    EXPECT_EQ(found->origin, origin);

    // Damaged, then restored from an older backup: written after the copy.
    SaveData(WithTemplate(QStringLiteral("バックアップ")));
    SetModified(Copy(), QDateTime::currentDateTime().addSecs(-3600));
    found = FindRecoveryCopy(locations, kName);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->state, RecoveryCopyState::DataFileChanged);
    EXPECT_TRUE(found->newerThanDataFile);

    // Saved with the copy's books: nothing new in it.
    SaveData(WithTemplate(QStringLiteral("未保存")));
    found = FindRecoveryCopy(locations, kName);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->state, RecoveryCopyState::NothingNew);
    EXPECT_FALSE(found->newerThanDataFile);

    // No data file at all.
    ASSERT_TRUE(QFile::remove(Data()));
    EXPECT_EQ(FindRecoveryCopy(locations, kName)->state, RecoveryCopyState::DataFileMissing);
}

// Only a save of the books a copy was made from removes it; books of another run
// that carry the name leave it for the next start to offer.
TEST_F(RecoveryCopyTest, OnlyTheBooksACopyWasMadeFromRemoveIt) {
    const QString mine = NewBooksId();
    const QString theirs = NewBooksId();
    EXPECT_NE(mine, theirs);
    ASSERT_TRUE(
        WriteRecoveryCopy(locations, kName, Books(), OriginOfDataFile(locations, kName, mine)).ok);
    EXPECT_TRUE(RecoveryCopyBelongsTo(locations, kName, mine));
    EXPECT_FALSE(RecoveryCopyBelongsTo(locations, kName, theirs));
    EXPECT_TRUE(RemoveRecoveryCopyOf(locations, kName, theirs));
    EXPECT_TRUE(QFile::exists(Copy()));
    EXPECT_TRUE(RemoveRecoveryCopyOf(locations, kName, mine));
    EXPECT_FALSE(QFile::exists(Copy()));

    // Every name with a copy, whatever file was open last.
    ASSERT_TRUE(WriteRecoveryCopy(locations, kName, Books()).ok);
    ASSERT_TRUE(WriteRecoveryCopy(locations, QStringLiteral("無題"), Books()).ok);
    ASSERT_TRUE(CreateCompanionFolder(locations, QStringLiteral("控えなし2024")));
    EXPECT_EQ(NamesWithRecoveryCopies(locations),
              (QStringList{QStringLiteral("山田商店2024"), QStringLiteral("無題")}));
    // An older copy without an origin belongs to no books by its token.
    EXPECT_FALSE(RecoveryCopyBelongsTo(locations, kName, mine));
}

// A companion folder that cannot be made is said in words, naming what is in
// the way, and no copy is written.
TEST_F(RecoveryCopyTest, ACompanionFolderThatIsAFileIsNamed) {
    ASSERT_TRUE(QDir().mkpath(locations.dataFolder));
    const QString blocker = QDir(locations.dataFolder).filePath(kCompanionFolderName);
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const Result check = EnsureCompanionFolder(locations, kName);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.error, QStringLiteral("%1 がフォルダーではなくファイルになっています")
                               .arg(QDir::toNativeSeparators(blocker)));
    const WriteResult written = WriteRecoveryCopy(locations, kName, Books());
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, check.error);

    const CompanionFailure failure{CompanionFile::RecoveryCopy, kName, written.error};
    EXPECT_EQ(failure.Message(),
              QStringLiteral("山田商店2024 の保存していない変更の控えを書き込めません\r\n") +
                  check.error +
                  QStringLiteral("\r\nこのままでは、保存する前にプログラムが止まると保存していない"
                                 "変更は戻せません。こまめに保存してください"));
    // The same failure again is the same to tell; another reason is not.
    EXPECT_EQ(failure.Key(),
              (CompanionFailure{CompanionFile::RecoveryCopy, kName, written.error}.Key()));
    EXPECT_NE(failure.Key(), (CompanionFailure{CompanionFile::RecoveryCopy, kName, "x"}.Key()));
    EXPECT_NE(failure.Key(),
              (CompanionFailure{CompanionFile::History, kName, written.error}.Key()));

    // The folder of the books themselves a file.
    ASSERT_TRUE(QFile::remove(blocker));
    ASSERT_TRUE(QDir().mkpath(blocker));
    const QString own = CompanionFolderPath(locations, kName);
    {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(
        EnsureCompanionFolder(locations, kName).error.startsWith(QDir::toNativeSeparators(own)));
}
