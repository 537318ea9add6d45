// The recovery copy of unsaved books: kept while they are unsaved, removed by a
// save or a close, offered back at the next start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "books/journal_row.h"
#include "history/history_file.h"
#include "model/app_state.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "storage/companion_files.h"
#include "storage/recovery_copy.h"
#include "support/books_setup.h"
#include "support/event_loop.h"
#include "support/fixed_date_system.h"
#include "support/scripted_dialogs.h"
#include "support/test_locations.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

const QString kName = QStringLiteral("山田商店2024");

QString Row(int day, int amount, const QString& description = QStringLiteral("売上")) {
    return journal_row::Build({QDate(2024, 4, day),
                               QString::number(amount),
                               AccountItemText(0, u"現金"),
                               description,
                               AccountItemText(40, u"売上高１"),
                               {}});
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program's model over folders of its own, with saved books of two rows that
// the settings name as the last file.
class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureCoreApplication();
        locations = test::LocationsIn(root.path());
        Books books;
        books.journal.Append(Row(1, 100));
        books.journal.Append(Row(2, 200));
        ASSERT_TRUE(WriteAccountingFile(DataPath(), books).ok);
        Settings settings;
        settings.lastFileName = kName;
        ASSERT_TRUE(WriteSettingsFile(locations.settingsFile, settings).ok);
    }

    std::unique_ptr<AppState> NewProgram(test::ScriptedDialogs& dialogs) {
        auto state = std::make_unique<AppState>(dialogs, system, test::BinDir());
        state->document().setLocations(locations);
        return state;
    }
    // A row posted as the user would, leaving the books unsaved.
    static void Post(AppState& state, int day, int amount) {
        const QStringList& items = state.entryPanel().accountLists().items;
        test::TypeEntry(state, QStringLiteral("2024/04/%1").arg(day, 2, 10, QChar(u'0')),
                        items.at(0), items.at(40), QStringLiteral("後から"),
                        QString::number(amount));
        state.entryPanel().Post(PostingMode::Normal);
    }
    // Writes the copy as the timer would, and waits for it.
    static void KeepCopy(AppState& state) {
        state.document().recovery().WriteNow();
        state.document().recovery().WaitForWrite();
        QCoreApplication::processEvents();
    }

    QString DataPath() const { return QDir(locations.dataFolder).filePath(kName); }
    QString CopyPath() const { return RecoveryCopyPath(locations, kName); }
    QStringList AsideCopies() const {
        return QDir(locations.backupFolder)
            .entryList({kName + QStringLiteral(".recovery-*")}, QDir::Files);
    }

    QTemporaryDir rootDir;
    QDir root{rootDir.path()};
    Locations locations;
    test::FixedDateSystem system{QDate(2024, 6, 1)};
};

Message Question(const QString& written) {
    return Notice(QStringLiteral("前回、保存されないまま終わった変更が見つかりました\r\n\r\n"
                                 "ファイル：山田商店2024\r\n控えた日時：%1\r\n\r\n"
                                 "この変更を復元しますか？\r\n"
                                 "「はい」　変更を戻して開きます（まだ保存されていません）\r\n"
                                 "「いいえ」　保存されている内容で開きます（控えはバックアップ"
                                 "フォルダーに残します）")
                      .arg(written),
                  kMainWindowCaption, MessageIcon::Question, MessageButtons::YesNo);
}

void SetModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

QString WrittenTime(const QString& path) {
    return QFileInfo(path).lastModified().toString(u"yyyy/MM/dd HH:mm:ss");
}

}  // namespace

TEST_F(Recovery, CopyHoldsTheUnsavedBooksAsASaveWouldWriteThemAndOnlyWhileUnsaved) {
    test::ScriptedDialogs dialogs;
    auto state = NewProgram(dialogs);
    state->files().Start(false);
    const QByteArray saved = Bytes(DataPath());
    KeepCopy(*state);
    EXPECT_FALSE(QFileInfo::exists(CopyPath())) << "saved books need no copy";

    Post(*state, 3, 300);
    KeepCopy(*state);
    // The books as a save writes them, then the note of which books they are.
    EXPECT_TRUE(Bytes(CopyPath()).startsWith(AccountingFileBytes(state->books())));
    const std::optional<RecoveryOrigin> origin = ReadRecoveryOrigin(CopyPath());
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->fileName, kName);
    EXPECT_EQ(origin->fileSize, saved.size());
    EXPECT_EQ(Bytes(DataPath()), saved) << "the data file is never written by the copy";

    // A later change reaches the copy at its next write.
    Post(*state, 4, 400);
    KeepCopy(*state);
    EXPECT_TRUE(Bytes(CopyPath()).startsWith(AccountingFileBytes(state->books())));
}

TEST_F(Recovery, SaveAndCloseRemoveTheCopy) {
    const struct {
        const char* name;
        std::function<void(AppState&, test::ScriptedDialogs&)> end;
    } cases[] = {
        {"save",
         [](AppState& state, test::ScriptedDialogs&) { EXPECT_TRUE(state.files().Save()); }},
        {"close without saving",
         [](AppState& state, test::ScriptedDialogs& dialogs) {
             dialogs.Expect(Notice(kName + QStringLiteral("　を保存しますか？"), kMainWindowCaption,
                                   MessageIcon::Warning, MessageButtons::YesNoCancel),
                            MessageAnswer::No);
             EXPECT_TRUE(state.files().RequestClose(std::nullopt));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedDialogs dialogs;
        auto state = NewProgram(dialogs);
        state->files().Start(false);
        Post(*state, 3, 300);
        KeepCopy(*state);
        ASSERT_TRUE(QFileInfo::exists(CopyPath()));
        c.end(*state, dialogs);
        EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    }
}

TEST_F(Recovery, StartAfterACrashOffersTheChangesAndRestoresThemUnsaved) {
    const QByteArray saved = Bytes(DataPath());
    QByteArray crashed;
    {
        test::ScriptedDialogs dialogs;
        auto state = NewProgram(dialogs);
        state->files().Start(false);
        Post(*state, 3, 300);
        KeepCopy(*state);
        crashed = AccountingFileBytes(state->books());
        // The program ends without a close: the copy stays.
    }
    ASSERT_TRUE(QFileInfo::exists(CopyPath()));
    test::ScriptedDialogs dialogs;
    dialogs.Expect(Question(WrittenTime(CopyPath())), MessageAnswer::Yes);
    auto state = NewProgram(dialogs);
    state->files().Start(false);
    EXPECT_EQ(AccountingFileBytes(state->books()), crashed);
    EXPECT_EQ(state->books().journal.Count(), 3);
    EXPECT_EQ(state->document().modifiedState(), kUnsaved);
    EXPECT_EQ(Bytes(DataPath()), saved) << "restored, not yet saved";
    // Until the restored books are saved, a second crash still finds the copy.
    EXPECT_TRUE(QFileInfo::exists(CopyPath()));
    ASSERT_TRUE(state->files().Save());
    EXPECT_EQ(Bytes(DataPath()), crashed);
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    // The posting made before the crash reaches the history with the save, as
    // restored from the copy.
    const HistoryLoad history =
        LoadHistory(CompanionFilePath(locations, kName, CompanionFile::History));
    ASSERT_EQ(history.status, HistoryLoad::Status::Read) << history.error.toStdString();
    ASSERT_FALSE(history.records.isEmpty());
    const ChangeRecord& restored = history.records.last();
    EXPECT_EQ(ChangeLabel(restored), QStringLiteral("記帳（復元）"));
    EXPECT_EQ(restored.place, 3);
    EXPECT_EQ(restored.newLines, QStringList{state->books().journal.At(2)});
}

TEST_F(Recovery, DeclinedCopyIsKeptAsideAndTheSavedBooksOpen) {
    {
        test::ScriptedDialogs dialogs;
        auto state = NewProgram(dialogs);
        state->files().Start(false);
        Post(*state, 3, 300);
        KeepCopy(*state);
    }
    const QByteArray copy = Bytes(CopyPath());
    test::ScriptedDialogs dialogs;
    dialogs.Expect(Question(WrittenTime(CopyPath())), MessageAnswer::No);
    auto state = NewProgram(dialogs);
    state->files().Start(false);
    EXPECT_EQ(state->books().journal.Count(), 2);
    EXPECT_EQ(state->document().modifiedState(), kSaved);
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    const QStringList aside = AsideCopies();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(Bytes(QDir(locations.backupFolder).filePath(aside[0])), copy);
}

TEST_F(Recovery, CopiesOfOtherBooksAreOfferedAtTheStartAndFromTheFilePanel) {
    Books books;
    books.journal.Append(Row(1, 100));
    books.journal.Append(Row(9, 900, QStringLiteral("未保存")));
    const auto writeCopy = [&] {
        ASSERT_TRUE(CreateCompanionFolder(locations, kName));
        ASSERT_TRUE(WriteAccountingFile(CopyPath(), books).ok);
        SetModified(CopyPath(), QDateTime::currentDateTime().addSecs(60));
    };
    // Another file is open at the start.
    Books other;
    ASSERT_TRUE(WriteAccountingFile(
                    QDir(locations.dataFolder).filePath(QStringLiteral("別の店2024")), other)
                    .ok);
    Settings settings;
    settings.lastFileName = QStringLiteral("別の店2024");
    ASSERT_TRUE(WriteSettingsFile(locations.settingsFile, settings).ok);

    {
        // The start offers the copy whatever file was last; taking it opens its books.
        writeCopy();
        test::ScriptedDialogs dialogs;
        dialogs.Expect(Question(WrittenTime(CopyPath())), MessageAnswer::Yes);
        auto state = NewProgram(dialogs);
        state->files().Start(false);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(state->document().fileName(), kName);
        EXPECT_EQ(state->books().journal.Rows(), books.journal.Rows());
        EXPECT_EQ(state->document().modifiedState(), kUnsaved);
        // The copy stays until these books are saved.
        EXPECT_TRUE(QFileInfo::exists(CopyPath()));
        ASSERT_TRUE(state->files().Save());
        EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    }
    ASSERT_TRUE(WriteSettingsFile(locations.settingsFile, settings).ok);
    test::ScriptedDialogs dialogs;
    auto state = NewProgram(dialogs);
    state->files().Start(false);
    ASSERT_TRUE(dialogs.Done());
    // A copy that turns up while other books are open is offered when its books open.
    books.journal.Append(Row(10, 1000, QStringLiteral("また未保存")));
    writeCopy();
    dialogs.Expect(Question(WrittenTime(CopyPath())), MessageAnswer::Yes);
    state->files().OpenFromFilePanel(kName);
    EXPECT_EQ(state->books().journal.Rows(), books.journal.Rows());
    EXPECT_EQ(state->document().modifiedState(), kUnsaved);
}

TEST_F(Recovery, CopyOlderThanTheFileOrUnreadableNeverStopsTheOpen) {
    ASSERT_TRUE(CreateCompanionFolder(locations, kName));
    // Older than the data file: the file was saved since; kept aside unasked.
    {
        QFile copy(CopyPath());
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(Bytes(DataPath()));
        copy.close();
        SetModified(CopyPath(), QFileInfo(DataPath()).lastModified().addSecs(-60));
        test::ScriptedDialogs dialogs;
        auto state = NewProgram(dialogs);
        state->files().Start(false);
        EXPECT_EQ(state->books().journal.Count(), 2);
        EXPECT_FALSE(QFileInfo::exists(CopyPath()));
        EXPECT_EQ(AsideCopies().size(), 1);
    }
    // Unreadable: said, kept aside, and the saved books open.
    {
        QFile copy(CopyPath());
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write("Ver800\r\nonly a few lines\r\n");
        copy.close();
        SetModified(CopyPath(), QDateTime::currentDateTime().addSecs(60));
        test::ScriptedDialogs dialogs;
        dialogs.ExpectStartingWith(Notice(
            QStringLiteral("山田商店2024 の保存されていなかった変更の控え（%1）を読み込めません"
                           "でした")
                .arg(WrittenTime(CopyPath())),
            kMainWindowCaption, MessageIcon::Warning));
        auto state = NewProgram(dialogs);
        state->files().Start(false);
        EXPECT_EQ(state->books().journal.Count(), 2);
        EXPECT_EQ(state->document().modifiedState(), kSaved);
        EXPECT_FALSE(QFileInfo::exists(CopyPath()));
        EXPECT_EQ(AsideCopies().size(), 2);
    }
}

TEST_F(Recovery, AChangeArmsTheTimerAndTheCopyFollowsWithoutBeingAsked) {
    test::ScriptedDialogs dialogs;
    auto state = NewProgram(dialogs);
    state->document().recovery().Start(20);
    state->files().Start(false);
    EXPECT_FALSE(test::SpinUntil([&] { return QFileInfo::exists(CopyPath()); }, 200))
        << "saved books need no copy";
    Post(*state, 3, 300);
    ASSERT_TRUE(test::SpinUntil(
        [&] { return Bytes(CopyPath()).startsWith(AccountingFileBytes(state->books())); }));
    ASSERT_TRUE(state->files().Save());
    EXPECT_FALSE(test::SpinUntil([&] { return QFileInfo::exists(CopyPath()); }, 200));
}
