// The correction history and undo of the open books, driven through the model as
// the window drives it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "books/journal_row.h"
#include "forms/file_name_form.h"
#include "history/history_file.h"
#include "model/app_state.h"
#include "model/forms.h"
#include "model/history_replay.h"
#include "model/year_end.h"
#include "platform/process_launcher.h"
#include "posting/quick_entry_template.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "storage/backups.h"
#include "storage/companion_files.h"
#include "support/books_setup.h"
#include "support/fixed_date_system.h"
#include "support/scripted_dialogs.h"
#include "support/test_locations.h"
#include "support/test_support.h"
#include "yearend/account_edits.h"
#include "yearend/chart_conversion.h"

using namespace tovmira;

namespace {

const QString kName = QStringLiteral("山田商店2024");

class NoLauncher : public ProcessLauncher {
public:
    bool StartDetached(const QString&, const QStringList&, const QString&) override {
        return false;
    }
};

class NextYearForms : public Forms {
public:
    void RunBusinessTypeForm(BusinessTypeForm&) override { ADD_FAILURE() << "no type form"; }
    void RunFileNameForm(FileNameForm& form) override {
        form.yearIndex = 2025 - FileNameForm::kFirstYear;
        EXPECT_TRUE(form.PressOk());
    }
};

QString Row(int day, const QString& amount, int debit, const QString& description, int credit) {
    return journal_row::Build({QDate(2024, 4, day),
                               amount,
                               AccountItemText(debit, debit == 0 ? u"現金" : u"仕入高"),
                               description,
                               AccountItemText(credit, u"売上高１"),
                               {}});
}

// What undo puts back: the rows, the templates, the selection and the entry panel.
struct View {
    QList<QString> rows;
    QStringList templateNames;
    QStringList templateTexts;
    qsizetype selected;
    EntryPanel entry;
    qsizetype selectedTemplate;

    bool operator==(const View& other) const {
        const EntryPanel& a = entry;
        const EntryPanel& b = other.entry;
        return rows == other.rows && templateNames == other.templateNames &&
               templateTexts == other.templateTexts && selected == other.selected &&
               selectedTemplate == other.selectedTemplate && a.date == b.date &&
               a.debitText == b.debitText && a.debitItem == b.debitItem &&
               a.creditText == b.creditText && a.creditItem == b.creditItem &&
               a.description == b.description && a.amount == b.amount && a.taxIndex == b.taxIndex;
    }
};

class HistoryModel : public ::testing::Test {
public:
    void SetUp() override {
        locations = test::LocationsIn(root.path(), root.filePath(QStringLiteral("program")));
        state.document().setLocations(locations);
        state.setForms(&forms);
        // Each reading of the clock is a second later than the one before.
        state.document().setClock([this] { return start.addSecs(ticks++); });
        QObject::connect(&state, &AppState::noticeRequested,
                         [this](const QString& text) { notices << text; });
    }

    void WriteBooks(const QString& name, const QStringList& rows, int templates = 1) {
        Books books;
        for (const QString& row : rows) books.journal.Append(row);
        for (int i = 0; i < templates; ++i) {
            books.templateNames << QStringLiteral("家賃%1").arg(i);
            books.templateTexts << QStringLiteral("61,00,家賃　　　　　　　　　　　　,80000,0");
        }
        ASSERT_TRUE(WriteAccountingFile(QDir(locations.dataFolder).filePath(name), books).ok);
    }
    void OpenBooks(const QString& name = kName) {
        state.files().OpenFromFilePanel(name);
        ASSERT_EQ(state.document().fileName(), name);
    }
    QString HistoryFile(const QString& name = kName) const {
        return CompanionFilePath(locations, name, CompanionFile::History);
    }
    QList<ChangeRecord> History(const QString& name = kName) const {
        const HistoryLoad load = LoadHistory(HistoryFile(name));
        EXPECT_EQ(load.status, HistoryLoad::Status::Read) << load.error.toStdString();
        return load.records;
    }
    View Current() const {
        const Books& books = state.books();
        return {books.journal.Rows(), books.templateNames,
                books.templateTexts,  books.journal.Selected(),
                state.entry(),        state.entryPanel().selectedTemplate()};
    }
    QString Item(int slot) const {
        for (const QString& item : state.entryPanel().accountLists().items)
            if (item.left(2).toInt() == slot) return item;
        return {};
    }
    void Fill(const QString& date, int debit, int credit, const QString& description,
              const QString& amount) {
        test::TypeEntry(state, date, Item(debit), Item(credit), description, amount);
    }
    Message YesNo(const QString& text, const QString& title,
                  MessageIcon icon = MessageIcon::None) const {
        return {text, icon, MessageButtons::YesNo, MessageAnswer::Yes, title};
    }

    QTemporaryDir rootDir;
    QDir root{rootDir.path()};
    Locations locations;
    test::ScriptedDialogs dialogs;
    test::FixedDateSystem system;
    NextYearForms forms;
    NoLauncher launcher;
    AppState state{dialogs, system, test::BinDir()};
    YearEnd yearEnd{state, launcher};
    QDateTime start{QDate(2024, 6, 15), QTime(9, 0)};
    int ticks = 0;
    QStringList notices;
    const QStringList rows{Row(1, "1000", 0, QStringLiteral("売上Ａ"), 40),
                           Row(1, "2000", 0, QStringLiteral("売上Ｂ"), 40),
                           Row(5, "3000", 0, QStringLiteral("売上Ｃ"), 40)};
};

// A change the user makes: what the user types first (not part of the change),
// then the action with the boxes it shows answered.
struct Action {
    const char* what;
    ChangeKind kind;
    std::function<void(HistoryModel&)> run;
    std::function<void(HistoryModel&)> type = [](HistoryModel&) {};
};

QString CorrectionQuestion(const QString& old, const QString& row) {
    return old + QStringLiteral("\r\n を\r\n") + row + QStringLiteral("\r\n に修正しますか？");
}

// The changes that can be undone, each starting from the books of the fixture
// with row 1 selected and template 0 selected.
std::vector<Action> UndoableActions() {
    return {
        {"post", ChangeKind::Posted,
         [](HistoryModel& t) { t.state.entryPanel().Post(PostingMode::Normal); },
         [](HistoryModel& t) {
             t.Fill(QStringLiteral("2024/04/03"), 0, 40, QStringLiteral("新規"),
                    QStringLiteral("500"));
         }},
        {"correct in place", ChangeKind::Corrected,
         [](HistoryModel& t) {
             const QString old = t.state.books().journal.At(1);
             t.dialogs.Expect(t.YesNo(CorrectionQuestion(
                                          old, QString(old).replace(QStringLiteral("      2000"),
                                                                    QStringLiteral("      2500"))),
                                      QStringLiteral("修正記帳")),
                              MessageAnswer::Yes);
             t.state.entryPanel().Post(PostingMode::Correction);
         },
         [](HistoryModel& t) { t.state.entryPanel().Type(Field::Amount, QStringLiteral("2500")); }},
        {"correct to a later day", ChangeKind::Corrected,
         [](HistoryModel& t) {
             const QString old = t.state.books().journal.At(1);
             t.dialogs.Expect(
                 t.YesNo(CorrectionQuestion(old, QStringLiteral("2024/04/09") + old.mid(10)),
                         QStringLiteral("修正記帳")),
                 MessageAnswer::Yes);
             t.state.entryPanel().Post(PostingMode::Correction);
         },
         [](HistoryModel& t) {
             t.state.entryPanel().Type(Field::Date, QStringLiteral("2024/04/09"));
         }},
        {"delete", ChangeKind::Deleted,
         [](HistoryModel& t) {
             t.dialogs.Expect(t.YesNo(QStringLiteral("この行を削除しますか？"),
                                      QStringLiteral("行を削除します"), MessageIcon::Question),
                              MessageAnswer::Yes);
             t.state.journalList().PressListButton(ListButton::Delete);
         }},
        {"move", ChangeKind::Moved,
         [](HistoryModel& t) { t.state.journalList().PressListButton(ListButton::MoveUp); }},
        {"register template", ChangeKind::TemplateAdded,
         [](HistoryModel& t) {
             const EntryPanel& e = t.state.entry();
             t.dialogs.ExpectInput(
                 TemplateRegisterPrompt(e.debitText, e.creditText, e.description, e.amount),
                 QStringLiteral("登録"), QStringLiteral("登録名称"), QStringLiteral("売上"));
             t.state.entryPanel().RegisterTemplate();
         }},
        {"delete template", ChangeKind::TemplateDeleted,
         [](HistoryModel& t) {
             t.dialogs.Expect(
                 t.YesNo(QStringLiteral("家賃0 を削除しますか？"), QStringLiteral("登録")),
                 MessageAnswer::Yes);
             t.state.entryPanel().DeleteTemplate();
         }},
    };
}

}  // namespace

TEST_F(HistoryModel, FirstOpenStartsTheHistoryWithTheJournalAsFound) {
    WriteBooks(kName, rows);
    OpenBooks();
    const QList<ChangeRecord> first = History();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].kind, ChangeKind::Opened);
    EXPECT_EQ(first[0].newLines, rows);
    // Opening it again, and saving without a change, add nothing.
    OpenBooks();
    state.files().Save();
    EXPECT_EQ(History(), first);
}

TEST_F(HistoryModel, EachChangeIsWrittenOnceWhenSavedAndNeverWithoutASave) {
    std::vector<Action> actions = UndoableActions();
    actions.push_back({"rename account", ChangeKind::AccountRenamed, [](HistoryModel& t) {
                           const AccountSlot& slot = t.state.books().chart.accounts[61];
                           t.dialogs.ExpectInput(RenamePrompt(slot), kRenameTitle, slot.name,
                                                 QStringLiteral("家賃"));
                           t.yearEnd.RenameAccount(61);
                       }});
    actions.push_back({"opening balance", ChangeKind::OpeningBalance, [](HistoryModel& t) {
                           const AccountSlot& slot = t.state.books().chart.accounts[0];
                           t.dialogs.ExpectInput(OpeningBalancePrompt(slot), kOpeningBalanceTitle,
                                                 slot.opening, QStringLiteral("5000"));
                           t.yearEnd.EditOpeningBalance(0);
                       }});
    actions.push_back({"chart conversion", ChangeKind::Converted, [](HistoryModel& t) {
                           t.state.screens().SelectScreen(Screen::TrialBalance);
                           t.dialogs.Expect(
                               {ConversionQuestion(kCorporate), MessageIcon::None,
                                MessageButtons::YesNo, MessageAnswer::No, kMainWindowCaption},
                               MessageAnswer::Yes);
                           t.dialogs.Expect(Notice(ConversionDoneText(), kMainWindowCaption,
                                                   MessageIcon::Warning));
                           t.yearEnd.ConvertBusinessType();
                       }});
    int n = 0;
    for (const Action& action : actions) {
        SCOPED_TRACE(action.what);
        const QString name = QStringLiteral("帳簿%1").arg(++n);
        WriteBooks(name, rows);
        OpenBooks(name);
        state.journalList().SelectRow(1);
        state.entryPanel().SelectTemplate(0);
        action.type(*this);
        action.run(*this);
        EXPECT_EQ(state.document().modifiedState(), kUnsaved);
        EXPECT_EQ(History(name).size(), 1) << "written before the save";

        ASSERT_TRUE(state.files().Save());
        QList<ChangeRecord> records = History(name);
        ASSERT_EQ(records.size(), 2);
        EXPECT_EQ(records[1].kind, action.kind);
        EXPECT_EQ(records[1].cause, ChangeCause::Action);
        EXPECT_GT(records[1].saved, records[1].changed);
        EXPECT_FALSE(records[1].oldLines.isEmpty() && records[1].newLines.isEmpty());
        state.files().Save();
        EXPECT_EQ(History(name).size(), 2) << "written twice";
    }
}

TEST_F(HistoryModel, UndoAndRedoPutBackTheJournalTheSelectionAndTheEntryPanel) {
    WriteBooks(kName, rows, 2);
    for (const Action& action : UndoableActions()) {
        SCOPED_TRACE(action.what);
        OpenBooks();
        EXPECT_FALSE(state.journalList().CanUndo());
        state.journalList().SelectRow(1);
        state.entryPanel().SelectTemplate(0);
        action.type(*this);
        const View before = Current();
        action.run(*this);
        const View after = Current();
        ASSERT_FALSE(after == before);
        ASSERT_TRUE(state.journalList().CanUndo());

        state.journalList().Undo();
        EXPECT_TRUE(Current() == before);
        EXPECT_FALSE(state.journalList().CanUndo());
        // Back to the books as opened: nothing is left to save.
        EXPECT_EQ(state.document().modifiedState(), kSaved);
        state.journalList().Redo();
        EXPECT_TRUE(Current() == after);
        EXPECT_FALSE(state.journalList().CanRedo());
        state.journalList().Undo();
        EXPECT_TRUE(Current() == before);
        test::SetModifiedState(state, kSaved);
    }
}

TEST_F(HistoryModel, UndoneBeforeTheSaveLeavesNoTraceAndAfterItIsAChangeOfItsOwn) {
    WriteBooks(kName, rows);
    OpenBooks();
    Fill(QStringLiteral("2024/04/03"), 0, 40, QStringLiteral("新規"), QStringLiteral("500"));
    state.entryPanel().Post(PostingMode::Normal);
    const QString posted = state.books().journal.At(2);
    state.journalList().Undo();
    state.journalList().Redo();
    state.journalList().Undo();
    ASSERT_TRUE(state.files().Save());
    EXPECT_EQ(History().size(), 1);

    state.journalList().Redo();
    ASSERT_TRUE(state.files().Save());
    state.journalList().Undo();
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
    ASSERT_TRUE(state.files().Save());
    state.journalList().Redo();
    ASSERT_TRUE(state.files().Save());
    const QList<ChangeRecord> records = History();
    ASSERT_EQ(records.size(), 4);
    const struct {
        ChangeKind kind;
        ChangeCause cause;
    } expected[] = {{ChangeKind::Posted, ChangeCause::Action},
                    {ChangeKind::Deleted, ChangeCause::Undo},
                    {ChangeKind::Posted, ChangeCause::Redo}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i + 1].kind, expected[i].kind) << i;
        EXPECT_EQ(records[i + 1].cause, expected[i].cause) << i;
        EXPECT_EQ(records[i + 1].place, 3) << i;
        EXPECT_EQ(records[i + 1].oldLines + records[i + 1].newLines, QStringList{posted}) << i;
    }
}

TEST_F(HistoryModel, RowsBroughtInTogetherAreOneStepAndOnePostingEach) {
    WriteBooks(kName, rows);
    OpenBooks();
    state.journalList().SelectRow(2);
    const View before = Current();
    const QStringList added{Row(9, "900", 0, QStringLiteral("取込１"), 40),
                            Row(1, "100", 0, QStringLiteral("取込２"), 40),
                            Row(3, "300", 0, QStringLiteral("取込３"), 40)};
    state.journalList().ImportRows(added);
    EXPECT_EQ(state.books().journal.Rows(),
              (QList<QString>{rows[0], rows[1], added[1], added[2], rows[2], added[0]}));
    EXPECT_EQ(state.books().journal.Selected(), 4);  // the row selected before
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);

    state.journalList().Undo();
    EXPECT_TRUE(Current() == before);
    state.journalList().Redo();
    ASSERT_TRUE(state.files().Save());
    const QList<ChangeRecord> records = History();
    ASSERT_EQ(records.size(), 4);
    // One posting per row, in the order they stand in the journal, each at its place.
    const struct {
        QString row;
        qsizetype place;
    } expected[] = {{added[1], 3}, {added[2], 4}, {added[0], 6}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i + 1].kind, ChangeKind::Posted);
        EXPECT_EQ(records[i + 1].newLines, QStringList{expected[i].row});
        EXPECT_EQ(records[i + 1].place, expected[i].place);
    }
}

TEST_F(HistoryModel, DamagedHistoryIsKeptAsideAndANewOneStarted) {
    WriteBooks(kName, rows);
    ASSERT_TRUE(CreateCompanionFolder(locations, kName));
    QFile damaged(HistoryFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a history\n");
    damaged.close();
    dialogs.ExpectStartingWith(Notice(
        QStringLiteral(
            "修正履歴のファイルが壊れていたため、別の名前で残して新しい修正履歴を始めました"),
        kMainWindowCaption, MessageIcon::Warning));
    OpenBooks();
    const QStringList aside = QDir(CompanionFolderPath(locations, kName))
                                  .entryList({QStringLiteral("history.txt.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(test::ReadBytes(QDir(CompanionFolderPath(locations, kName)).filePath(aside[0])),
              "not a history\n");
    EXPECT_EQ(History().size(), 1);
    EXPECT_EQ(state.books().journal.Rows(), rows);
}

TEST_F(HistoryModel, FailedHistoryWriteIsToldAndTriedAgainWithoutFailingTheSave) {
    // Rows enough for the history, in UTF-8, to outgrow the file, in CP932.
    QStringList many = rows;
    for (int i = 0; i < 40; ++i) many << Row(20, "100", 0, QStringLiteral("日本語の摘要です"), 40);
    WriteBooks(kName, many);
    OpenBooks();
    const qint64 size = QFileInfo(HistoryFile()).size();
    const QByteArray before = test::ReadBytes(HistoryFile());
    // Room for the books but not for the longer history.
    const qint64 books = QFileInfo(QDir(locations.dataFolder).filePath(kName)).size();
    ASSERT_GT(size, books);
    state.journalList().SelectRow(0);
    dialogs.Expect(YesNo(QStringLiteral("この行を削除しますか？"), QStringLiteral("行を削除します"),
                         MessageIcon::Question),
                   MessageAnswer::Yes);
    state.journalList().PressListButton(ListButton::Delete);
    dialogs.ExpectStartingWith(
        Notice(QStringLiteral("帳簿は保存しましたが、修正履歴を書き込めませんでした"),
               kMainWindowCaption, MessageIcon::Warning));
    bool saved = false;
    {
        test::FileSizeLimit limit(size + 10);
        saved = state.files().Save();
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    EXPECT_EQ(test::ReadBytes(HistoryFile()), before);

    ASSERT_TRUE(state.files().Save());
    const QList<ChangeRecord> records = History();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].kind, ChangeKind::Deleted);
    EXPECT_EQ(records[1].oldLines, QStringList{many[0]});
}

TEST_F(HistoryModel, CarryForwardKeepsEachYearsHistoryAndClearsTheUndoList) {
    WriteBooks(kName, rows);
    OpenBooks();
    state.journalList().SelectRow(0);
    state.journalList().PressListButton(ListButton::MoveDown);
    ASSERT_TRUE(state.journalList().CanUndo());
    dialogs
        .Expect(Notice(QStringLiteral("次年度ファイルの名称を決定します"),
                       QStringLiteral("次年度繰越処理")))
        .ExpectStartingWith(Notice(QStringLiteral("次年度繰越処理が完了しました"),
                                   QStringLiteral("次年度繰越処理")));
    yearEnd.CarryForward();
    const QString next = QStringLiteral("山田商店2025");
    ASSERT_EQ(state.document().fileName(), next);
    EXPECT_FALSE(state.journalList().CanUndo());
    EXPECT_TRUE(notices.contains(
        QStringLiteral("次年度繰越処理を行ったため、それまでの操作は元に戻せません")));

    const QList<ChangeRecord> closed = History();
    ASSERT_EQ(closed.size(), 3);
    EXPECT_EQ(closed[0].kind, ChangeKind::Opened);
    EXPECT_EQ(closed[1].kind, ChangeKind::Moved);
    EXPECT_EQ(closed[2].kind, ChangeKind::CarriedForward);
    EXPECT_EQ(closed[2].newLines, QStringList{next});

    const QList<ChangeRecord> opened = History(next);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, ChangeKind::CarriedFrom);
    EXPECT_EQ(opened[0].oldLines, QStringList{kName});
    EXPECT_TRUE(opened[0].newLines.join(u'|').contains(QStringLiteral("6000")));

    // The next year goes on with its own history.
    Fill(QStringLiteral("2025/04/01"), 0, 40, QStringLiteral("新年度"), QStringLiteral("700"));
    state.entryPanel().Post(PostingMode::Normal);
    ASSERT_TRUE(state.files().Save());
    EXPECT_EQ(History(next).size(), 2);
    EXPECT_EQ(History().size(), 3);
}

namespace {

ChangeRecord Record(const QDateTime& saved, const QDateTime& changed, ChangeKind kind,
                    qsizetype place, QStringList oldLines, QStringList newLines) {
    return {saved,
            changed,
            kind,
            ChangeCause::Action,
            place,
            0,
            std::move(oldLines),
            std::move(newLines)};
}

}  // namespace

// The history file removed or damaged while the books are open: the next save
// starts a new one with the books as they were opened (their backup copy) and
// every change saved since, so that the row deleted before that save keeps its
// record; the data file and its backup are as expected.
TEST_F(HistoryModel, AHistoryLostWhileOpenStartsAgainFromTheBooksAsOpened) {
    const struct {
        const char* what;
        QByteArray spoiled;  // what the history file holds at the save; empty: removed
        QString told;        // how what the save tells begins; empty: nothing
    } cases[] = {
        {"removed", {}, {}},
        {"damaged", "not a history\n",
         QStringLiteral(
             "修正履歴のファイルが壊れていたため、別の名前で残して新しい修正履歴を始めました")},
    };
    QDateTime now = start;
    state.document().setClock([&now] { return now; });
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("帳簿%1").arg(++n);
        const QString dataFile = QDir(locations.dataFolder).filePath(name);
        WriteBooks(name, rows);
        const QByteArray asWritten = test::ReadBytes(dataFile);
        now = now.addSecs(60);
        const QDateTime opened = now;
        OpenBooks(name);

        now = now.addSecs(60);
        const QDateTime postedAt = now;
        Fill(QStringLiteral("2024/04/03"), 0, 40, QStringLiteral("新規"), QStringLiteral("500"));
        state.entryPanel().Post(PostingMode::Normal);
        const QString posted = state.books().journal.At(2);
        now = now.addSecs(60);
        const QDateTime firstSave = now;
        ASSERT_TRUE(state.files().Save());

        now = now.addSecs(60);
        const QDateTime deletedAt = now;
        state.journalList().SelectRow(1);
        dialogs.Expect(YesNo(QStringLiteral("この行を削除しますか？"),
                             QStringLiteral("行を削除します"), MessageIcon::Question),
                       MessageAnswer::Yes);
        state.journalList().PressListButton(ListButton::Delete);

        ASSERT_TRUE(QFile::remove(HistoryFile(name)));
        if (!c.spoiled.isEmpty()) {
            QFile spoiled(HistoryFile(name));
            ASSERT_TRUE(spoiled.open(QIODevice::WriteOnly));
            ASSERT_EQ(spoiled.write(c.spoiled), c.spoiled.size());
        }
        if (!c.told.isEmpty())
            dialogs.ExpectStartingWith(Notice(c.told, kMainWindowCaption, MessageIcon::Warning));
        now = now.addSecs(60);
        const QDateTime secondSave = now;
        ASSERT_TRUE(state.files().Save());
        ASSERT_TRUE(dialogs.Done());

        const QList<ChangeRecord> expected{
            Record(opened, opened, ChangeKind::Opened, 0, {}, rows),
            Record(firstSave, postedAt, ChangeKind::Posted, 3, {}, {posted}),
            Record(secondSave, deletedAt, ChangeKind::Deleted, 2, {rows[1]}, {}),
        };
        if (c.spoiled.isEmpty())
            EXPECT_EQ(test::ReadBytes(HistoryFile(name)),
                      HistoryPreamble() + FormatHistoryRecords(expected));
        else
            EXPECT_EQ(History(name), expected);
        EXPECT_EQ(JournalOfHistory(History(name)), state.books().journal.Rows());
        Books saved;
        ReadOptions journalOnly;
        journalOnly.keepOpeningBalances = true;
        ASSERT_TRUE(ReadAccountingFile(dataFile, saved, journalOnly).ok);
        EXPECT_EQ(saved.journal.Rows(), (QList<QString>{rows[0], posted, rows[2]}));
        EXPECT_EQ(test::ReadBytes(BackupFilePath(locations, name)), asWritten)
            << "the backup is the file as opened";
    }
}

// When the backup copy cannot give the books as they were opened, the new
// history starts with the journal as saved, and the save says why.
TEST_F(HistoryModel, ABackupThatDoesNotGiveTheBooksAsOpenedLeavesTheJournalAsSaved) {
    const struct {
        const char* what;
        std::function<void(const QString& backup)> spoil;
        QString why;
    } cases[] = {
        {"replaced",
         [this](const QString& backup) {
             Books other;
             other.journal.Append(rows[2]);
             ASSERT_TRUE(WriteAccountingFile(backup, other).ok);
         },
         QStringLiteral("が、開いてから保存した変更と合いません")},
        {"removed", [](const QString& backup) { ASSERT_TRUE(QFile::remove(backup)); },
         QStringLiteral("が読めません")},
    };
    QDateTime now = start;
    state.document().setClock([&now] { return now; });
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("帳簿%1").arg(++n);
        WriteBooks(name, rows);
        OpenBooks(name);
        state.journalList().SelectRow(1);
        dialogs.Expect(YesNo(QStringLiteral("この行を削除しますか？"),
                             QStringLiteral("行を削除します"), MessageIcon::Question),
                       MessageAnswer::Yes);
        state.journalList().PressListButton(ListButton::Delete);
        ASSERT_TRUE(QFile::remove(HistoryFile(name)));
        c.spoil(BackupFilePath(locations, name));

        dialogs.ExpectStartingWith(
            Notice(QStringLiteral("帳簿は保存しましたが、修正履歴のファイルが見つかりませんでした"),
                   kMainWindowCaption, MessageIcon::Warning));
        now = now.addSecs(60);
        ASSERT_TRUE(state.files().Save());
        ASSERT_TRUE(dialogs.Done());
        EXPECT_TRUE(dialogs.Shown().back().contains(
            QStringLiteral("新しい修正履歴は今の帳簿から始めました")));
        EXPECT_TRUE(dialogs.Shown().back().contains(c.why));
        EXPECT_EQ(test::ReadBytes(HistoryFile(name)),
                  HistoryPreamble() + FormatHistoryRecords({Record(now, now, ChangeKind::Opened, 0,
                                                                   {}, {rows[0], rows[2]})}));
    }
}

// A change saved while the history could not take it waits on disk; the history
// then gone, the new one starts with that change and then the journal as saved,
// and the save says why it could not start from the books as opened.
TEST_F(HistoryModel, ChangesWaitingForALostHistoryComeFirstInTheNewOne) {
    // Rows enough for the history, in UTF-8, to outgrow the file, in CP932.
    QStringList many = rows;
    for (int i = 0; i < 40; ++i) many << Row(20, "100", 0, QStringLiteral("日本語の摘要です"), 40);
    WriteBooks(kName, many);
    QDateTime now = start;
    state.document().setClock([&now] { return now; });
    OpenBooks();
    const qint64 size = QFileInfo(HistoryFile()).size();
    state.journalList().SelectRow(0);
    dialogs.Expect(YesNo(QStringLiteral("この行を削除しますか？"), QStringLiteral("行を削除します"),
                         MessageIcon::Question),
                   MessageAnswer::Yes);
    const QDateTime deletedAt = now = now.addSecs(60);
    state.journalList().PressListButton(ListButton::Delete);
    dialogs.ExpectStartingWith(
        Notice(QStringLiteral("帳簿は保存しましたが、修正履歴を書き込めませんでした"),
               kMainWindowCaption, MessageIcon::Warning));
    const QDateTime firstSave = now = now.addSecs(60);
    {
        test::FileSizeLimit limit(size + 10);
        ASSERT_TRUE(state.files().Save());
    }

    ASSERT_TRUE(QFile::remove(HistoryFile()));
    dialogs.ExpectStartingWith(
        Notice(QStringLiteral("帳簿は保存しましたが、修正履歴のファイルが見つかりませんでした"),
               kMainWindowCaption, MessageIcon::Warning));
    const QDateTime secondSave = now = now.addSecs(60);
    ASSERT_TRUE(state.files().Save());
    ASSERT_TRUE(dialogs.Done());
    EXPECT_TRUE(dialogs.Shown().back().contains(QStringLiteral("書き込み待ち")));
    EXPECT_EQ(test::ReadBytes(HistoryFile()),
              HistoryPreamble() +
                  FormatHistoryRecords(
                      {Record(firstSave, deletedAt, ChangeKind::Deleted, 1, {many[0]}, {}),
                       Record(secondSave, secondSave, ChangeKind::Opened, 0, {}, many.mid(1))}));
    EXPECT_FALSE(QFileInfo::exists(PendingHistoryPath(HistoryFile())));
}
