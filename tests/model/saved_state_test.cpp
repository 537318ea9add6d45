// Whether the open books are saved: after any run of changes, undos, redos and
// saves, the document says "saved" exactly when the books equal the file on disk,
// and only then lets the close go without asking and the recovery copy go.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "books/journal_row.h"
#include "model/app_state.h"
#include "model/change_group.h"
#include "model/undo_stack.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "storage/recovery_copy.h"
#include "support/event_loop.h"
#include "support/fixed_date_system.h"
#include "support/scripted_dialogs.h"
#include "support/test_locations.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

QString Row(int day, int amount, const QString& description) {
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

class SavedState : public ::testing::Test {
public:
    void SetUp() override {
        test::EnsureCoreApplication();
        locations = test::LocationsIn(root.path());
        state.document().setLocations(locations);
        state.document().setClock([this] { return start.addSecs(ticks++); });
        // Long enough never to run out during a test: the copy is written by hand.
        state.document().recovery().Start(3'600'000);
    }

    QString DataPath() const { return QDir(locations.dataFolder).filePath(name); }
    bool CopyKept() const { return QFileInfo::exists(RecoveryCopyPath(locations, name)); }
    // Whether the books in memory are the file on disk, byte for byte.
    bool BooksOnDisk() const { return AccountingFileBytes(state.books()) == Bytes(DataPath()); }

    // Books of three rows, opened and saved once, so that the file holds exactly
    // what the books write.
    void OpenNewBooks(const QString& booksName) {
        name = booksName;
        Books books;
        for (int day = 1; day <= 3; ++day)
            books.journal.Append(Row(day, day * 1000, QStringLiteral("売上")));
        ASSERT_TRUE(WriteAccountingFile(DataPath(), books).ok);
        state.files().OpenFromFilePanel(name);
        ASSERT_EQ(state.document().fileName(), name);
        ASSERT_TRUE(state.files().Save());
        ASSERT_TRUE(BooksOnDisk());
    }

    void Post(int count) {
        for (int i = 0; i < count; ++i) {
            const qsizetype end = state.books().journal.Count();
            state.document().Apply(
                BooksEdit{edit::InsertRow{end, Row(10, ++posted, QStringLiteral("記帳"))}});
        }
    }
    void Undo(int count) {
        for (int i = 0; i < count; ++i) state.journalList().Undo();
    }
    void Redo(int count) {
        for (int i = 0; i < count; ++i) state.journalList().Redo();
    }
    void Save() { ASSERT_TRUE(state.files().Save()); }
    void Rename(const QString& newName) {
        state.document().Apply(change::AccountName{61, newName});
    }

    QTemporaryDir rootDir;
    QDir root{rootDir.path()};
    Locations locations;
    test::ScriptedDialogs dialogs;
    test::FixedDateSystem system;
    AppState state{dialogs, system, test::BinDir()};
    QDateTime start{QDate(2024, 6, 15), QTime(9, 0)};
    int ticks = 0;
    int posted = 0;
    QString name;
};

// One thing done to the books and the modified state it leaves.
struct Turn {
    const char* what;
    std::function<void(SavedState&)> run;
    int modified;
};

struct Case {
    const char* what;
    std::vector<Turn> turns;
};

constexpr int kMoreThanKept = int(UndoStack<EntryPanel>::kLimit) + 1;

std::vector<Case> Cases() {
    const auto post = [](int n) { return [n](SavedState& t) { t.Post(n); }; };
    const auto undo = [](int n) { return [n](SavedState& t) { t.Undo(n); }; };
    const auto redo = [](int n) { return [n](SavedState& t) { t.Redo(n); }; };
    const auto save = [](SavedState& t) { t.Save(); };
    const auto rename = [](SavedState& t) { t.Rename(QStringLiteral("事務所家賃")); };
    const auto tax = [](bool on) {
        return [on](SavedState& t) { t.state.entryPanel().SetTaxSwitch(on, true); };
    };
    return {
        {"more postings than the undo list keeps, every one undone",
         {{"1,001 postings", post(kMoreThanKept), kUnsaved},
          // The oldest posting cannot be undone: it stays in the books.
          {"undone as far as it goes", undo(kMoreThanKept), kUnsaved},
          {"redone", redo(kMoreThanKept), kUnsaved}}},
        {"more postings than kept, saved, undone and redone",
         {{"1,001 postings", post(kMoreThanKept), kUnsaved},
          {"saved", save, kSaved},
          {"undone as far as it goes", undo(kMoreThanKept), kUnsaved},
          {"redone", redo(kMoreThanKept), kSaved}}},
        {"undone and redone across a save",
         {{"two postings", post(2), kUnsaved},
          {"saved", save, kSaved},
          {"both undone", undo(2), kUnsaved},
          {"one redone", redo(1), kUnsaved},
          {"the other redone", redo(1), kSaved},
          {"undone", undo(1), kUnsaved},
          {"another posting in its place", post(1), kUnsaved},
          {"that undone", undo(1), kUnsaved}}},
        {"a rename between an undo and a redo",
         {{"posting", post(1), kUnsaved},
          {"saved", save, kSaved},
          {"undone", undo(1), kUnsaved},
          {"an account renamed", rename, kUnsaved},
          // The posting is back, but so is the rename the file lacks.
          {"redone", redo(1), kUnsaved},
          {"saved", save, kSaved},
          {"undone", undo(1), kUnsaved},
          {"redone", redo(1), kSaved}}},
        {"a rename after an undo back to the books saved",
         {{"posting", post(1), kUnsaved},
          {"undone", undo(1), kSaved},
          {"an account renamed", rename, kUnsaved},
          {"redone", redo(1), kUnsaved},
          {"undone again", undo(1), kUnsaved}}},
        {"an import undone, saved and redone",
         {{"two rows imported",
           [](SavedState& t) {
               t.state.journalList().ImportRows(
                   {Row(2, 700, QStringLiteral("取込１")), Row(9, 800, QStringLiteral("取込２"))});
           },
           kUnsaved},
          {"undone", undo(1), kSaved},
          {"saved", save, kSaved},
          {"redone", redo(1), kUnsaved},
          {"undone", undo(1), kSaved}}},
        {"a group of several edits undone, saved and redone",
         {{"a posting and a deletion as one step",
           [](SavedState& t) {
               ChangeGroup group(t.state, ChangeKind::Posted);
               t.Post(1);
               t.state.document().Apply(
                   BooksEdit{edit::RemoveRow{0, t.state.books().journal.At(0)}});
           },
           kUnsaved},
          {"saved", save, kSaved},
          {"undone", undo(1), kUnsaved},
          {"saved", save, kSaved},
          {"redone", redo(1), kUnsaved},
          {"undone", undo(1), kSaved}}},
        {"the tax switch",
         {{"turned on", tax(true), kUnsaved},
          {"saved", save, kSaved},
          {"posting", post(1), kUnsaved},
          {"undone", undo(1), kSaved},
          {"redone", redo(1), kUnsaved},
          {"saved", save, kSaved},
          {"undone", undo(1), kUnsaved},
          {"turned off", tax(false), kUnsaved},
          // The posting is back, with the switch the file does not have.
          {"redone", redo(1), kUnsaved},
          {"saved", save, kSaved},
          {"undone", undo(1), kUnsaved},
          {"redone", redo(1), kSaved}}},
    };
}

}  // namespace

// After every turn the modified state is the one expected, and it is "saved"
// exactly when the books are the file; a recovery copy made while they were
// unsaved stays until they are saved again; the close asks only about books that
// are not on disk.
TEST_F(SavedState, SavedExactlyWhenTheBooksAreTheFileOnDisk) {
    int n = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        OpenNewBooks(QStringLiteral("店%1号2024").arg(++n));
        bool copyMade = false;
        for (const Turn& turn : c.turns) {
            SCOPED_TRACE(turn.what);
            turn.run(*this);
            ASSERT_TRUE(dialogs.Done());
            EXPECT_EQ(state.document().modifiedState(), turn.modified);
            EXPECT_EQ(BooksOnDisk(), turn.modified == kSaved);
            EXPECT_EQ(CopyKept(), copyMade && turn.modified == kUnsaved);
            if (turn.modified == kUnsaved) {
                state.document().recovery().WriteNow();
                state.document().recovery().WaitForWrite();
                EXPECT_TRUE(CopyKept());
            }
            copyMade = turn.modified == kUnsaved;
        }
        const bool unsaved = c.turns.back().modified == kUnsaved;
        if (unsaved)
            dialogs.Expect(Notice(name + QStringLiteral("　を保存しますか？"), kMainWindowCaption,
                                  MessageIcon::Warning, MessageButtons::YesNoCancel),
                           MessageAnswer::Cancel);
        EXPECT_EQ(state.files().AskToSave(), unsaved)
            << "a cancelled question keeps the books open";
        ASSERT_TRUE(dialogs.Done());
        // Saved before the next books are opened, which would ask again.
        if (unsaved) Save();
    }
}
