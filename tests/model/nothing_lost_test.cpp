// The sequences that once lost or hid work: a crash in a first run, new books
// given an existing name, a damaged history, history records that could not be
// written, a damaged data file beside a recovery copy, and a companion folder that
// cannot be used. Each ends with the books, the history and the copies checked
// against what was posted.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "books/journal_row.h"
#include "forms/business_type_form.h"
#include "forms/file_name_form.h"
#include "history/history_file.h"
#include "model/app_state.h"
#include "model/forms.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "storage/backups.h"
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
const QString kFormCaption = QStringLiteral("ファイル名 -ミルダ");

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class NamingForms : public Forms {
public:
    void RunBusinessTypeForm(BusinessTypeForm& form) override { form.Press(kIndividual); }
    void RunFileNameForm(FileNameForm& form) override {
        form.companyName = company;
        EXPECT_TRUE(form.PressOk());
    }
    QString company = QStringLiteral("山田商店");
};

QString Row(int day, int amount) {
    return journal_row::Build({QDate(2024, 4, day),
                               QString::number(amount),
                               AccountItemText(0, u"現金"),
                               QStringLiteral("売上"),
                               AccountItemText(40, u"売上高１"),
                               {}});
}

QStringList Rows(std::initializer_list<int> amounts) {
    QStringList rows;
    int day = 1;
    for (int amount : amounts) rows << Row(day++, amount);
    return rows;
}

class NothingLost : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureCoreApplication();
        locations = test::LocationsIn(root.path());
    }
    // A run of the program; destroying it without RequestClose is a crash.
    std::unique_ptr<AppState> Run(test::ScriptedDialogs& dialogs) {
        auto state = std::make_unique<AppState>(dialogs, system, test::BinDir());
        state->document().setLocations(locations);
        state->setForms(&forms);
        state->document().setClock([] { return QDateTime(QDate(2024, 6, 15), QTime(9, 0)); });
        return state;
    }
    static void Post(AppState& state, int day, int amount) {
        const QStringList& items = state.entryPanel().accountLists().items;
        test::TypeEntry(state, QStringLiteral("2024/04/%1").arg(day, 2, 10, QChar(u'0')),
                        items.at(0), items.at(40), QStringLiteral("売上"), QString::number(amount));
        state.entryPanel().Post(PostingMode::Normal);
    }
    static void KeepCopy(AppState& state) {
        state.document().recovery().WriteNow();
        state.document().recovery().WaitForWrite();
        QCoreApplication::processEvents();
    }
    void WriteBooks(const QString& name, const QStringList& rows) {
        Books books;
        for (const QString& row : rows) books.journal.Append(row);
        ASSERT_TRUE(WriteAccountingFile(DataPath(name), books).ok);
        Settings settings;
        settings.lastFileName = name;
        ASSERT_TRUE(WriteSettingsFile(locations.settingsFile, settings).ok);
    }
    Books ReadBooks(const QString& path) const {
        Books books;
        ReadOptions options;
        options.chartFolder = test::BinDir();
        EXPECT_TRUE(ReadAccountingFile(path, books, options).ok) << path.toStdString();
        return books;
    }
    QString DataPath(const QString& name = kName) const {
        return QDir(locations.dataFolder).filePath(name);
    }
    QString HistoryPath() const {
        return CompanionFilePath(locations, kName, CompanionFile::History);
    }
    // Every row the history says the journal holds, replayed from its records.
    QList<ChangeRecord> History() const { return LoadHistory(HistoryPath()).records; }
    static QStringList PostedRows(const QList<ChangeRecord>& records) {
        QStringList rows;
        for (const ChangeRecord& record : records) {
            if (record.kind == ChangeKind::Opened) rows = record.newLines;
            if (record.kind == ChangeKind::Posted) rows += record.newLines;
        }
        return rows;
    }

    QTemporaryDir root;
    Locations locations;
    test::FixedDateSystem system{QDate(2024, 6, 1)};
    NamingForms forms;
};

// Answers the question of a recovery copy, whatever its text says beyond its start.
Message CopyQuestion() {
    return Notice(QStringLiteral("前回、保存されないまま終わった変更が見つかりました"),
                  kMainWindowCaption, MessageIcon::Question, MessageButtons::YesNo);
}

}  // namespace

TEST_F(NothingLost, ACrashInAFirstRunOpensTheNewBooksAndOffersTheirCopy) {
    {
        // A first run ever: new books named and saved, a row posted, a crash.
        test::ScriptedDialogs dialogs;
        auto state = Run(dialogs);
        state->files().Start(false);
        ASSERT_EQ(state->document().fileName(), kName);
        EXPECT_TRUE(BackupExists(locations, kName)) << "new books saved in one run have a backup";
        Post(*state, 3, 300);
        KeepCopy(*state);
        ASSERT_TRUE(dialogs.Done());
    }
    // The next start knows the books and offers what the crash left.
    test::ScriptedDialogs dialogs;
    dialogs.ExpectStartingWith(CopyQuestion(), MessageAnswer::Yes);
    auto state = Run(dialogs);
    state->files().Start(false);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(state->document().fileName(), kName);
    EXPECT_EQ(state->books().journal.Rows(), QStringList{Row(3, 300)});
    EXPECT_EQ(state->document().modifiedState(), kUnsaved);
    ASSERT_TRUE(state->files().Save());
    EXPECT_EQ(PostedRows(History()), QStringList{Row(3, 300)});
    EXPECT_FALSE(QFileInfo::exists(RecoveryCopyPath(locations, kName)));
}

TEST_F(NothingLost, ReplacingAFileWithOtherBooksKeepsItFirst) {
    const QStringList saved = Rows({100, 200, 300});
    const struct {
        const char* how;
        std::function<void(AppState&)> replace;
    } cases[] = {
        {"new books given the open books' name",
         [](AppState& state) { state.files().NewAccountingFile(); }},
        {"other books saved under the file's name",
         [](AppState& state) { EXPECT_TRUE(state.files().ChooseFileName()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        locations = test::LocationsIn(root.path());
        WriteBooks(QStringLiteral("別の店2024"), Rows({5}));
        WriteBooks(kName, saved);  // the last file
        test::ScriptedDialogs dialogs;
        auto state = Run(dialogs);
        state->files().Start(false);
        Post(*state, 9, 900);
        ASSERT_TRUE(state->files().Save());  // books of their own, with a history
        const QByteArray replaced = test::ReadBytes(DataPath());
        // Open other books, then replace the file with them.
        state->files().OpenFromFilePanel(QStringLiteral("別の店2024"));
        ASSERT_EQ(state->document().fileName(), QStringLiteral("別の店2024"));
        dialogs.Expect({kName + QStringLiteral(" は既に存在しています。上書き保存しますか？"),
                        MessageIcon::None, MessageButtons::YesNo, MessageAnswer::No, kFormCaption},
                       MessageAnswer::Yes);
        c.replace(*state);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(state->document().fileName(), kName);
        // The replaced books are a backup generation, and their history went aside
        // with them.
        bool kept = false;
        for (const QString& generation : BackupGenerations(locations, kName))
            kept = kept || test::ReadBytes(generation) == replaced;
        EXPECT_TRUE(kept);
        EXPECT_EQ(QDir(QDir(locations.backupFolder).filePath(kCompanionFolderName))
                      .entryList({kName + QStringLiteral(".deleted-*")}, QDir::Dirs)
                      .size(),
                  1);
        EXPECT_NE(PostedRows(History()), saved + QStringList{Row(9, 900)});
    }
}

TEST_F(NothingLost, ADamagedHistoryKeepsItsReadableRecords) {
    WriteBooks(kName, Rows({100}));
    {
        test::ScriptedDialogs dialogs;
        auto state = Run(dialogs);
        state->files().Start(false);
        Post(*state, 2, 200);
        ASSERT_TRUE(state->files().Save());
        Post(*state, 3, 300);
        ASSERT_TRUE(state->files().Save());
    }
    // One byte of the first posting's row changed to one that is not UTF-8.
    QByteArray bytes = test::ReadBytes(HistoryPath());
    const qsizetype at = bytes.indexOf("新 2024/04/02");
    ASSERT_GT(at, 0);
    bytes[at + 5] = '\xff';
    WriteBytes(HistoryPath(), bytes);

    test::ScriptedDialogs dialogs;
    dialogs.ExpectStartingWith(
        Notice(QStringLiteral("修正履歴のファイルが壊れていたため、別の名前で残して"
                              "新しい修正履歴を始めました"),
               kMainWindowCaption, MessageIcon::Warning));
    auto state = Run(dialogs);
    state->files().Start(false);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(dialogs.Shown().back().contains(QStringLiteral("読めた変更 2 件")));
    const QList<ChangeRecord> records = History();
    // The opening record and the second posting were kept; the journal as found
    // stands for the posting that was lost.
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[1].newLines, QStringList{Row(3, 300)});
    EXPECT_EQ(records[2].newLines, Rows({100, 200, 300}));
    EXPECT_EQ(QDir(CompanionFolderPath(locations, kName))
                  .entryList({QStringLiteral("history.txt.damaged-*")})
                  .size(),
              1);
}

TEST_F(NothingLost, HistoryRecordsThatCouldNotBeWrittenOutliveTheProcess) {
    WriteBooks(kName, Rows({100}));
    {
        test::ScriptedDialogs dialogs;
        auto state = Run(dialogs);
        state->files().Start(false);
        // A history longer than the books (comment lines, which readers skip), that
        // cannot grow: two saves keep their records on disk.
        QFile padded(HistoryPath());
        ASSERT_TRUE(padded.open(QIODevice::Append));
        for (int i = 0; i < 2000; ++i) padded.write("# ................................\n");
        padded.close();
        const qint64 size = QFileInfo(HistoryPath()).size();
        ASSERT_GT(size, QFileInfo(DataPath()).size());
        dialogs.ExpectStartingWith(
            Notice(QStringLiteral("帳簿は保存しましたが、修正履歴を書き込めませんでした"),
                   kMainWindowCaption, MessageIcon::Warning));
        dialogs.ExpectStartingWith(
            Notice(QStringLiteral("帳簿は保存しましたが、修正履歴を書き込めませんでした"),
                   kMainWindowCaption, MessageIcon::Warning));
        {
            test::FileSizeLimit limit(size + 10);
            Post(*state, 2, 200);
            ASSERT_TRUE(state->files().Save());
            Post(*state, 3, 300);
            ASSERT_TRUE(state->files().Save());
        }
        // The close says so, and the records wait on disk.
        dialogs.ExpectStartingWith(
            Notice(QStringLiteral("修正履歴にまだ書き込めていない変更が 2 件あります"),
                   kMainWindowCaption, MessageIcon::Information));
        EXPECT_TRUE(state->files().RequestClose(std::nullopt));
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(ReadBooks(DataPath()).journal.Count(), 3);
    // The next run's first save takes them into the history.
    test::ScriptedDialogs dialogs;
    auto state = Run(dialogs);
    state->files().Start(false);
    Post(*state, 4, 400);
    ASSERT_TRUE(state->files().Save());
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(PostedRows(History()), Rows({100, 200, 300, 400}));
    EXPECT_EQ(PostedRows(History()), ReadBooks(DataPath()).journal.Rows());
}

TEST_F(NothingLost, ACopyIsOfferedAfterTheDamagedDataFileIsRestoredFromTheBackup) {
    WriteBooks(kName, Rows({100, 200}));
    {
        test::ScriptedDialogs dialogs;
        auto state = Run(dialogs);
        state->files().Start(false);  // makes the backup
        Post(*state, 3, 300);
        KeepCopy(*state);
    }
    // The data file is damaged before the next start.
    WriteBytes(DataPath(), "Ver800\r\nonly a few lines\r\n");
    test::ScriptedDialogs dialogs;
    dialogs.ExpectStartingWith(
        Notice(QStringLiteral("データファイルが破損しています\r\n直近のバックアップファイルから"
                              "読み込みます"),
               kMainWindowCaption, MessageIcon::Warning));
    dialogs.ExpectStartingWith(CopyQuestion(), MessageAnswer::Yes);
    auto state = Run(dialogs);
    state->files().Start(false);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(dialogs.Shown().back().contains(QStringLiteral("置き換わっています")));
    EXPECT_EQ(state->books().journal.Rows(), Rows({100, 200, 300}));
    EXPECT_EQ(state->document().modifiedState(), kUnsaved);
    ASSERT_TRUE(state->files().Save());
    EXPECT_EQ(ReadBooks(DataPath()).journal.Rows(), Rows({100, 200, 300}));
}

TEST_F(NothingLost, ACompanionFolderThatCannotBeUsedIsToldOnce) {
    WriteBooks(kName, Rows({100}));
    test::ScriptedDialogs dialogs;
    auto state = Run(dialogs);
    state->files().Start(false);
    // The companion folder replaced by a file.
    const QString folder = CompanionFolderPath(locations, kName);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    WriteBytes(folder, "not a folder");
    dialogs.ExpectStartingWith(Notice(kName + QStringLiteral(" の保存していない変更の控え"),
                                      kMainWindowCaption, MessageIcon::Warning));
    Post(*state, 2, 200);
    KeepCopy(*state);
    Post(*state, 3, 300);
    KeepCopy(*state);
    EXPECT_TRUE(dialogs.Done()) << "told once, not at every try";

    // The books are saved all the same; the history and its waiting changes cannot
    // be kept, and the close says the changes end without a history record (the
    // books as opened and the two postings, which a history begun anew at this save
    // would hold).
    dialogs.ExpectStartingWith(
        Notice(QStringLiteral("帳簿は保存しましたが、修正履歴のファイルを作れませんでした"),
               kMainWindowCaption, MessageIcon::Warning));
    ASSERT_TRUE(state->files().Save());
    EXPECT_EQ(ReadBooks(DataPath()).journal.Count(), 3);
    dialogs.ExpectStartingWith(
        Notice(QStringLiteral("保存した変更 3 件を修正履歴に書き込めないまま終了します"),
               kMainWindowCaption, MessageIcon::Warning));
    EXPECT_TRUE(state->files().RequestClose(std::nullopt));
    EXPECT_TRUE(dialogs.Done());
}
