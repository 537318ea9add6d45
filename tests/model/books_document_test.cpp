// Every kind of change of the books, through the document's one door: what the
// history, the recovery copy and the modified state make of it.
#include "model/books_document.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "books/journal_row.h"
#include "forms/file_name_form.h"
#include "history/history_file.h"
#include "history/history_table.h"
#include "model/app_state.h"
#include "model/forms.h"
#include "model/handoff.h"
#include "model/history_replay.h"
#include "model/year_end.h"
#include "output/csv_history.h"
#include "platform/process_launcher.h"
#include "posting/quick_entry_template.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "storage/companion_files.h"
#include "storage/recovery_copy.h"
#include "support/books_setup.h"
#include "support/fixed_date_system.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"
#include "yearend/account_edits.h"
#include "yearend/chart_conversion.h"

using namespace tovmira;

namespace {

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

QString Row(int day, const QString& amount, const QString& description) {
    return journal_row::Build({QDate(2024, 4, day),
                               amount,
                               AccountItemText(0, u"現金"),
                               description,
                               AccountItemText(40, u"売上高１"),
                               {}});
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Message YesNo(const QString& text, const QString& title, MessageIcon icon = MessageIcon::None) {
    return {text, icon, MessageButtons::YesNo, MessageAnswer::Yes, title};
}

class BooksDoor : public ::testing::Test {
public:
    void SetUp() override {
        locations.programFolder = root.filePath(QStringLiteral("program"));
        locations.dataRoot = root.path() + u'/';
        locations.dataFolder = root.filePath(QStringLiteral("vu_Data"));
        locations.backupFolder = root.filePath(QStringLiteral("vu_Data/Bak"));
        locations.settingsFolder = root.filePath(QStringLiteral("settings"));
        for (const QString& folder :
             {locations.programFolder, locations.backupFolder, locations.settingsFolder})
            QDir().mkpath(folder);
        state.document().setLocations(locations);
        state.setForms(&forms);
        state.document().setClock([this] { return start.addSecs(ticks++); });
        // Long enough never to run out during a test: only whether it is armed counts.
        state.document().recovery().Start(3'600'000);
    }

    QString DataPath(const QString& name) const {
        return QDir(locations.dataFolder).filePath(name);
    }
    void WriteBooks(const QString& name) {
        Books books;
        for (const QString& row : rows) books.journal.Append(row);
        books.templateNames << QStringLiteral("家賃0");
        books.templateTexts << QStringLiteral("61,00,家賃　　　　　　　　　　　　,80000,0");
        ASSERT_TRUE(WriteAccountingFile(DataPath(name), books).ok);
    }
    void OpenBooks(const QString& name) {
        state.files().OpenFromFilePanel(name);
        ASSERT_EQ(state.document().fileName(), name);
    }
    QList<ChangeRecord> History(const QString& name) const {
        const HistoryLoad load =
            LoadHistory(CompanionFilePath(locations, name, CompanionFile::History));
        EXPECT_EQ(load.status, HistoryLoad::Status::Read) << load.error.toStdString();
        return load.records;
    }
    QString Item(int slot) const {
        for (const QString& item : state.entryPanel().accountLists().items)
            if (item.left(2).toInt() == slot) return item;
        return {};
    }
    void Fill(const QString& date, const QString& description, const QString& amount) {
        test::TypeEntry(state, date, Item(0), Item(40), description, amount);
    }
    // The open file damaged so that opening it restores its backup.
    void Damage() {
        QFile file(DataPath(state.document().fileName()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Ver800\r\nonly a few lines\r\n");
    }
    void ExpectBackupRestore() {
        dialogs.ExpectStartingWith(
            Notice(QStringLiteral("データファイルが破損しています\r\n"
                                  "直近のバックアップファイルから読み込みます"),
                   kMainWindowCaption, MessageIcon::Warning));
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
    const QStringList rows{Row(1, "1000", QStringLiteral("売上Ａ")),
                           Row(1, "2000", QStringLiteral("売上Ｂ")),
                           Row(5, "3000", QStringLiteral("売上Ｃ"))};
};

// One kind of change, made on books just opened with row 1 and template 0
// selected, and what it leaves.
struct Change {
    const char* what;
    std::function<void(BooksDoor&)> run;
    // The records the change adds to the history of the file it was made in.
    QList<ChangeKind> records;
    bool undoable = false;
    // The modified state it leaves (the carry-forward and the restore from the
    // backup end with the books on disk).
    int modified = kUnsaved;
};

std::vector<Change> EveryChange() {
    return {
        {"post",
         [](BooksDoor& t) {
             t.Fill(QStringLiteral("2024/04/03"), QStringLiteral("新規"), QStringLiteral("500"));
             t.state.entryPanel().Post(PostingMode::Normal);
         },
         {ChangeKind::Posted},
         true},
        {"correction",
         [](BooksDoor& t) {
             const QString old = t.state.books().journal.At(1);
             t.state.entryPanel().Type(Field::Amount, QStringLiteral("2500"));
             t.dialogs.Expect(YesNo(old + QStringLiteral("\r\n を\r\n") +
                                        QString(old).replace(QStringLiteral("      2000"),
                                                             QStringLiteral("      2500")) +
                                        QStringLiteral("\r\n に修正しますか？"),
                                    QStringLiteral("修正記帳")),
                              MessageAnswer::Yes);
             t.state.entryPanel().Post(PostingMode::Correction);
         },
         {ChangeKind::Corrected},
         true},
        {"deletion",
         [](BooksDoor& t) {
             t.dialogs.Expect(YesNo(QStringLiteral("この行を削除しますか？"),
                                    QStringLiteral("行を削除します"), MessageIcon::Question),
                              MessageAnswer::Yes);
             t.state.journalList().PressListButton(ListButton::Delete);
         },
         {ChangeKind::Deleted},
         true},
        {"move",
         [](BooksDoor& t) { t.state.journalList().PressListButton(ListButton::MoveUp); },
         {ChangeKind::Moved},
         true},
        {"template registered",
         [](BooksDoor& t) {
             const EntryPanel& e = t.state.entry();
             t.dialogs.ExpectInput(
                 TemplateRegisterPrompt(e.debitText, e.creditText, e.description, e.amount),
                 QStringLiteral("登録"), QStringLiteral("登録名称"), QStringLiteral("売上"));
             t.state.entryPanel().RegisterTemplate();
         },
         {ChangeKind::TemplateAdded},
         true},
        {"template deleted",
         [](BooksDoor& t) {
             t.dialogs.Expect(
                 YesNo(QStringLiteral("家賃0 を削除しますか？"), QStringLiteral("登録")),
                 MessageAnswer::Yes);
             t.state.entryPanel().DeleteTemplate();
         },
         {ChangeKind::TemplateDeleted},
         true},
        {"template deletion declined",
         [](BooksDoor& t) {
             t.dialogs.Expect(
                 YesNo(QStringLiteral("家賃0 を削除しますか？"), QStringLiteral("登録")),
                 MessageAnswer::No);
             t.state.entryPanel().DeleteTemplate();
         },
         {}},
        {"import",
         [](BooksDoor& t) {
             t.state.journalList().ImportRows({Row(2, "700", QStringLiteral("取込１")),
                                               Row(9, "800", QStringLiteral("取込２"))});
         },
         {ChangeKind::Posted, ChangeKind::Posted},
         true},
        {"hand-off",
         [](BooksDoor& t) {
             const HandoffEntry entry{QStringLiteral("2024/04/04"), QStringLiteral("0"),
                                      QStringLiteral("40"), QStringLiteral("納品"),
                                      QStringLiteral("1200")};
             ASSERT_TRUE(WriteHandoffFile(
                             QDir(t.locations.settingsFolder).filePath(kHandoffFileName), entry)
                             .ok);
             HandoffReceiver receiver(t.state, t.yearEnd);
             receiver.LoadHandoffFile();
             t.state.entryPanel().Post(PostingMode::Normal);
         },
         {ChangeKind::Posted},
         true},
        {"carry-forward",
         [](BooksDoor& t) {
             t.dialogs
                 .Expect(Notice(QStringLiteral("次年度ファイルの名称を決定します"),
                                QStringLiteral("次年度繰越処理")))
                 .ExpectStartingWith(Notice(QStringLiteral("次年度繰越処理が完了しました"),
                                            QStringLiteral("次年度繰越処理")));
             t.yearEnd.CarryForward();
         },
         {ChangeKind::CarriedForward},
         false,
         kSaved},
        {"chart conversion",
         [](BooksDoor& t) {
             t.state.screens().SelectScreen(Screen::TrialBalance);
             t.dialogs.Expect({ConversionQuestion(kCorporate), MessageIcon::None,
                               MessageButtons::YesNo, MessageAnswer::No, kMainWindowCaption},
                              MessageAnswer::Yes);
             t.dialogs.Expect(
                 Notice(ConversionDoneText(), kMainWindowCaption, MessageIcon::Warning));
             t.yearEnd.ConvertBusinessType();
         },
         {ChangeKind::Converted}},
        {"account renamed",
         [](BooksDoor& t) {
             const AccountSlot& slot = t.state.books().chart.accounts[61];
             t.dialogs.ExpectInput(RenamePrompt(slot), kRenameTitle, slot.name,
                                   QStringLiteral("家賃"));
             t.yearEnd.RenameAccount(61);
         },
         {ChangeKind::AccountRenamed}},
        {"opening balance",
         [](BooksDoor& t) {
             const AccountSlot& slot = t.state.books().chart.accounts[0];
             t.dialogs.ExpectInput(OpeningBalancePrompt(slot), kOpeningBalanceTitle, slot.opening,
                                   QStringLiteral("5000"));
             t.yearEnd.EditOpeningBalance(0);
         },
         {ChangeKind::OpeningBalance}},
        {"tax switch",
         [](BooksDoor& t) { t.state.entryPanel().SetTaxSwitch(true, true); },
         {ChangeKind::TaxSwitched}},
        {"recovery restore",
         [](BooksDoor& t) {
             Books crashed = t.state.books();
             crashed.journal.Append(Row(9, "900", QStringLiteral("未保存")));
             const QString name = t.state.document().fileName();
             ASSERT_TRUE(WriteRecoveryCopy(t.locations, name, crashed).ok);
             QFile copy(RecoveryCopyPath(t.locations, name));
             ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
             ASSERT_TRUE(copy.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                          QFileDevice::FileModificationTime));
             copy.close();
             t.dialogs.ExpectStartingWith(
                 Notice(QStringLiteral("前回、保存されないまま終わった変更が見つかりました"),
                        kMainWindowCaption, MessageIcon::Question, MessageButtons::YesNo),
                 MessageAnswer::Yes);
             t.state.files().OfferRecovery();
         },
         {ChangeKind::Posted}},
        {"restore from the backup",
         [](BooksDoor& t) {
             // A row saved after the backup was made: the restore takes it back.
             t.Fill(QStringLiteral("2024/04/03"), QStringLiteral("消える"), QStringLiteral("1"));
             t.state.entryPanel().Post(PostingMode::Normal);
             ASSERT_TRUE(t.state.files().Save());
             const QString name = t.state.document().fileName();
             t.Damage();
             t.ExpectBackupRestore();
             t.OpenBooks(name);
         },
         {ChangeKind::Posted, ChangeKind::BackupRestored},
         false,
         kSaved},
    };
}

}  // namespace

TEST_F(BooksDoor, EveryChangeIsRecordedCountedAndKeptOnceThroughTheDoor) {
    int n = 0;
    for (const Change& change : EveryChange()) {
        SCOPED_TRACE(change.what);
        const QString name = QStringLiteral("店%1号2024").arg(++n);
        WriteBooks(name);
        OpenBooks(name);
        state.journalList().SelectRow(1);
        state.entryPanel().SelectTemplate(0);
        const QByteArray saved = Bytes(DataPath(name));
        const qsizetype before = History(name).size();

        change.run(*this);
        ASSERT_TRUE(dialogs.Done());
        EXPECT_EQ(state.document().modifiedState(), change.modified);
        // A copy is kept of unsaved books, and only of them.
        EXPECT_EQ(state.document().recovery().armed(), change.modified == kUnsaved);

        if (change.undoable) {
            state.journalList().Undo();
            EXPECT_EQ(state.document().modifiedState(), kSaved) << "undone back to the books saved";
            EXPECT_FALSE(state.document().recovery().armed());
            EXPECT_FALSE(state.files().AskToSave()) << "nothing to ask about";
            ASSERT_TRUE(state.files().Save());
            EXPECT_EQ(Bytes(DataPath(name)), saved);
            EXPECT_EQ(History(name).size(), before) << "nothing changed since the last save";
            state.journalList().Redo();
            EXPECT_EQ(state.document().modifiedState(), kUnsaved);
            EXPECT_TRUE(state.document().recovery().armed());
        }

        ASSERT_TRUE(state.files().Save());
        const QList<ChangeRecord> history = History(name);
        QList<ChangeKind> kinds;
        for (qsizetype i = before; i < history.size(); ++i) kinds.append(history[i].kind);
        EXPECT_EQ(kinds, change.records);
        // Saved again, nothing more is written.
        ASSERT_TRUE(state.files().Save());
        EXPECT_EQ(History(name).size(), history.size());
        EXPECT_EQ(state.document().modifiedState(), kSaved);
        EXPECT_FALSE(state.document().recovery().armed());
    }
}

// The tax switch turned by the user is a change of its own in the history, in the
// file, the window's lines and the export; set as a file sets it, it is none.
TEST_F(BooksDoor, TheTaxSwitchTurnedByTheUserIsRecordedAndOneSetByAFileIsNot) {
    const QString name = QStringLiteral("山田商店2024");
    WriteBooks(name);
    OpenBooks(name);
    ASSERT_FALSE(state.books().taxCategoriesOn);
    state.entryPanel().SetTaxSwitch(false, false);
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    EXPECT_TRUE(state.document().history().Unsaved().isEmpty());

    state.entryPanel().SetTaxSwitch(true, true);
    state.entryPanel().SetTaxSwitch(false, true);
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
    ASSERT_TRUE(state.files().Save());
    const QList<ChangeRecord> history = History(name);
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history[1].kind, ChangeKind::TaxSwitched);
    EXPECT_EQ(history[1].oldLines, QStringList{QStringLiteral("切")});
    EXPECT_EQ(history[1].newLines, QStringList{QStringLiteral("入")});
    EXPECT_EQ(history[2].kind, ChangeKind::TaxSwitched);
    EXPECT_EQ(history[2].oldLines, QStringList{QStringLiteral("入")});
    EXPECT_EQ(history[2].newLines, QStringList{QStringLiteral("切")});
    const QString text =
        QString::fromUtf8(Bytes(CompanionFilePath(locations, name, CompanionFile::History)));
    EXPECT_TRUE(text.contains(history[1].changed.toString(Qt::ISODate) +
                              QStringLiteral(" 消費税区分切替 0\n旧 切\n新 入\n")));

    // Newest first, as the window lists them and the export writes them.
    const HistoryLine line = HistoryLines(history).first();
    EXPECT_EQ(line.label, QStringLiteral("消費税区分切替"));
    EXPECT_EQ(line.place, QString());
    EXPECT_EQ(csv::HistoryRecord(line),
              line.saved + u',' + line.changed + QStringLiteral(",消費税区分切替,,入,切"));
}

// A row saved, the file damaged so that the next start restores the backup taken
// before that row, another row saved: the history names the row the restore took
// back, and what it says the journal holds is what the books hold.
TEST_F(BooksDoor, RestoreFromTheBackupIsRecordedAndTheHistoryMatchesTheBooks) {
    const QString name = QStringLiteral("山田商店2024");
    WriteBooks(name);
    locations.settingsFile = QDir(locations.settingsFolder).filePath(QStringLiteral("tovmira.ini"));
    state.document().setLocations(locations);
    Settings settings;
    settings.lastFileName = name;
    ASSERT_TRUE(WriteSettingsFile(locations.settingsFile, settings).ok);
    state.files().Start(false);
    ASSERT_EQ(state.document().fileName(), name);
    Fill(QStringLiteral("2024/04/03"), QStringLiteral("一行目"), QStringLiteral("100"));
    state.entryPanel().Post(PostingMode::Normal);
    const QString first = state.books().journal.At(2);
    ASSERT_TRUE(state.files().Save());

    Damage();
    test::ScriptedDialogs restartDialogs;
    AppState restarted{restartDialogs, system, test::BinDir()};
    restarted.document().setLocations(locations);
    restarted.document().setClock([this] { return start.addSecs(ticks++); });
    restartDialogs.ExpectStartingWith(
        Notice(QStringLiteral(
                   "データファイルが破損しています\r\n直近のバックアップファイルから読み込みます"),
               kMainWindowCaption, MessageIcon::Warning));
    restarted.files().Start(false);
    ASSERT_TRUE(restartDialogs.Done());
    ASSERT_FALSE(restarted.books().journal.Rows().contains(first));
    EntryPanelController& entry = restarted.entryPanel();
    entry.Type(Field::Date, QStringLiteral("2024/04/04"));
    entry.Type(Field::Debit, restarted.entryPanel().accountLists().items.at(0));
    entry.Type(Field::Credit, restarted.entryPanel().accountLists().items.at(40));
    entry.Type(Field::Description, QStringLiteral("二行目"));
    entry.Type(Field::Amount, QStringLiteral("200"));
    restarted.entryPanel().Post(PostingMode::Normal);
    ASSERT_TRUE(restarted.files().Save());

    const QList<ChangeRecord> history = History(name);
    ASSERT_EQ(history.size(), 4);
    EXPECT_EQ(history[1].kind, ChangeKind::Posted);
    EXPECT_EQ(history[2].kind, ChangeKind::BackupRestored);
    EXPECT_EQ(history[2].oldLines, QStringList{first});
    EXPECT_TRUE(history[2].newLines.isEmpty());
    EXPECT_EQ(history[3].kind, ChangeKind::Posted);
    EXPECT_EQ(JournalOfHistory(history), restarted.books().journal.Rows());
}

// Saved, undone, saved, redone: the redo is a change of its own moment, not of
// the moment the step was first made.
TEST_F(BooksDoor, RedoAfterASaveIsRecordedAtTheRedosTime) {
    const QString name = QStringLiteral("山田商店2024");
    WriteBooks(name);
    OpenBooks(name);
    Fill(QStringLiteral("2024/04/03"), QStringLiteral("新規"), QStringLiteral("500"));
    state.entryPanel().Post(PostingMode::Normal);
    state.journalList().Undo();
    ASSERT_TRUE(state.files().Save());
    const QDateTime redone = start.addSecs(ticks);
    state.journalList().Redo();
    ASSERT_TRUE(state.files().Save());
    const QList<ChangeRecord> history = History(name);
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[1].kind, ChangeKind::Posted);
    EXPECT_EQ(history[1].changed, redone);
}

// The history as a list of changes gives back the journal they were made on; a
// record that does not fit the rows before it gives nothing.
TEST(HistoryReplay, FollowsEveryKindOfRowChangeAndRefusesOneThatDoesNotFit) {
    const QString a = QStringLiteral("2024/04/01 a"), b = QStringLiteral("2024/04/02 b"),
                  c = QStringLiteral("2024/04/03 c");
    auto record = [](ChangeKind kind, qsizetype place, QStringList oldLines, QStringList newLines,
                     qsizetype to = 0) {
        ChangeRecord r;
        r.kind = kind;
        r.place = place;
        r.to = to;
        r.oldLines = std::move(oldLines);
        r.newLines = std::move(newLines);
        return r;
    };
    const QList<ChangeRecord> history{
        record(ChangeKind::Opened, 0, {}, {a, b}),
        record(ChangeKind::Posted, 3, {}, {c}),
        record(ChangeKind::Moved, 1, {}, {a}, 2),
        record(ChangeKind::Corrected, 1, {b}, {QStringLiteral("2024/04/04 b")}, 3),
        record(ChangeKind::Deleted, 1, {a}, {}),
        record(ChangeKind::AccountRenamed, 0, {QStringLiteral("61 x")}, {QStringLiteral("61 y")}),
        record(ChangeKind::BackupRestored, 0, {c}, {}),
    };
    EXPECT_EQ(JournalOfHistory(history), QList<QString>{QStringLiteral("2024/04/04 b")});
    QList<ChangeRecord> misfit = history.mid(0, 2);
    misfit.append(record(ChangeKind::Deleted, 2, {c}, {}));
    EXPECT_EQ(JournalOfHistory(misfit), std::nullopt);
    EXPECT_EQ(RowsLacking({a, b, a, c}, {a, c}), (QList<QString>{b, a}));
}
