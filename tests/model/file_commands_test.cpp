#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <map>

#include "books/chart_definition.h"
#include "books/journal_row.h"
#include "model/app_state.h"
#include "model/forms.h"
#include "platform/cp932.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "storage/backups.h"
#include "storage/companion_files.h"
#include "storage/window_geometry_file.h"
#include "support/books_setup.h"
#include "support/fixed_date_system.h"
#include "support/scripted_dialogs.h"
#include "support/test_locations.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

const QString kCaption = kMainWindowCaption;
const QString kFormCaption = QStringLiteral("ファイル名 -ミルダ");

class TestForms : public Forms {
public:
    void RunBusinessTypeForm(BusinessTypeForm& form) override {
        ++typeFormsShown;
        if (onType) onType(form);
    }
    void RunFileNameForm(FileNameForm& form) override {
        ++nameFormsShown;
        if (onName) onName(form);
    }
    std::function<void(BusinessTypeForm&)> onType;
    std::function<void(FileNameForm&)> onName;
    int typeFormsShown = 0;
    int nameFormsShown = 0;
};

Message Exclamation(const QString& text, const QString& title,
                    MessageButtons buttons = MessageButtons::Ok) {
    return {text, MessageIcon::Warning, buttons,
            buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes, title};
}

QString SampleRow(int day, int amount) {
    return journal_row::Build({QDate(2024, 4, day),
                               QString::number(amount),
                               AccountItemText(0, u"現金"),
                               QStringLiteral("売上"),
                               AccountItemText(40, u"売上高１"),
                               {}});
}

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override {
        locations = test::LocationsIn(root.path());
        state.document().setLocations(locations);
        state.setForms(&forms);
    }

    QString DataPath(const QString& name) const {
        return QDir(locations.dataFolder).filePath(name);
    }
    QString BackupPath(const QString& name) const {
        return QDir(locations.backupFolder).filePath(name);
    }

    void WriteBooks(const QString& name, int rows) {
        Books books;
        for (int i = 1; i <= rows; ++i) books.journal.Append(SampleRow(i, i * 100));
        ASSERT_TRUE(WriteAccountingFile(DataPath(name), books).ok);
    }
    void WriteSettings(const QString& lastFile) {
        Settings settings;
        settings.lastFileName = lastFile;
        ASSERT_TRUE(WriteSettingsFile(locations.settingsFile, settings).ok);
    }
    static void Damage(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Ver800\r\nonly a few lines\r\n");
    }

    QTemporaryDir rootDir;
    QDir root{rootDir.path()};
    Locations locations;
    test::ScriptedDialogs dialogs;
    test::FixedDateSystem system{QDate(2024, 6, 1)};
    TestForms forms;
    AppState state{dialogs, system, test::BinDir()};
};

}  // namespace

TEST_F(FileCommands, FirstStartEverRunsTheNewFileFlow) {
    forms.onType = [](BusinessTypeForm& form) {
        EXPECT_TRUE(form.enabled(kCorporate) && form.enabled(kIndividual) &&
                    form.enabled(kNonProfit));
        EXPECT_EQ(form.focused(), kCorporate);
        form.Press(kIndividual);
    };
    forms.onName = [](FileNameForm& form) {
        EXPECT_EQ(form.companyName, QStringLiteral("無題"));
        EXPECT_EQ(form.Year(), QStringLiteral("2024"));
        form.companyName = QStringLiteral("a/b:c");
        EXPECT_TRUE(form.PressOk());
    };
    state.files().Start(false);
    EXPECT_EQ(state.document().fileName(), QStringLiteral("ａ□ｂ□ｃ2024"));
    EXPECT_EQ(state.books().businessType, kIndividual);
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    EXPECT_TRUE(QFile::exists(DataPath(QStringLiteral("ａ□ｂ□ｃ2024"))));
    EXPECT_EQ(state.entryPanel().accountLists().items.size(), 82);
    EXPECT_EQ(state.books().chart.accounts[39].name, QStringLiteral("元入金"));
}

TEST_F(FileCommands, StartOpensTheLastFileOrFallsBackToUntitled) {
    WriteBooks(QStringLiteral("会社A2024"), 3);
    WriteSettings(QStringLiteral("会社A2024"));
    state.files().Start(false);
    EXPECT_EQ(state.document().fileName(), QStringLiteral("会社A2024"));
    EXPECT_EQ(state.books().journal.Count(), 3);
    EXPECT_EQ(state.screens().periodEnd(), QStringLiteral("2024/04/03"));
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    EXPECT_EQ(test::ReadBytes(BackupPath(QStringLiteral("会社A2024"))),
              test::ReadBytes(DataPath(QStringLiteral("会社A2024"))));
    state.files().Activate(false);
    EXPECT_EQ(state.books().journal.Selected(), 2);

    AppState second(dialogs, system, test::BinDir());
    second.document().setLocations(locations);
    WriteBooks(QStringLiteral("無題"), 1);
    WriteSettings(QStringLiteral("消えた会社2023"));
    second.files().Start(false);
    EXPECT_EQ(second.document().fileName(), QStringLiteral("無題"));
    EXPECT_EQ(second.books().journal.Count(), 1);
    EXPECT_EQ(forms.typeFormsShown, 0);
}

TEST_F(FileCommands, DamagedFileIsRestoredFromItsBackupAndKeptAside) {
    const QString name = QStringLiteral("会社A2024");
    WriteBooks(name, 2);
    WriteSettings(name);
    state.files().Start(false);  // makes the backup of the two-row file
    // Saved changes after that open, then the file is damaged.
    test::EditBooks(state, [&](Books& books) { books.journal.Append(SampleRow(9, 900)); });
    ASSERT_TRUE(state.files().Save());
    Damage(DataPath(name));
    const QByteArray damaged = test::ReadBytes(DataPath(name));

    AppState next(dialogs, system, test::BinDir());
    next.document().setLocations(locations);
    // The message says where the damaged file was kept.
    dialogs.ExpectStartingWith(
        Exclamation(QStringLiteral("データファイルが破損しています\r\n直近のバックアップファイル"
                                   "から読み込みます\r\n破損したファイルは次の場所に残してあり"
                                   "ます\r\nフォルダー：") +
                        QDir::toNativeSeparators(locations.backupFolder) +
                        QStringLiteral("\r\nファイル：") + name + QStringLiteral(".damaged-"),
                    kCaption));
    next.files().Start(false);
    EXPECT_EQ(next.books().journal.Count(), 2);  // each row once, the version of the earlier open
    const QStringList kept =
        QDir(locations.backupFolder).entryList({name + QStringLiteral(".damaged-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(test::ReadBytes(BackupPath(kept[0])), damaged);
}

// Every file under a folder with its bytes, by path, but for those under `besides`.
std::map<QString, QByteArray> FilesUnder(const QString& folder, const QString& besides) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(besides + u'/')) files[path] = test::ReadBytes(path);
    }
    return files;
}

// A file whose first line is damaged reads as damaged, so its open never makes it
// the backup: the backup folder keeps every file as it was and gains only the
// damaged copy; with a backup the books come back from it, without one the file
// stays as it is.
TEST_F(FileCommands, FileWithADamagedFirstLineNeverRefreshesTheBackup) {
    struct Damage {
        const char* what;
        void (*apply)(QByteArray&);
    };
    const Damage damages[] = {
        {"first six bytes zeroed", [](QByteArray& b) { b.replace(0, 6, QByteArray(6, '\0')); }},
        {"Ver8OO", [](QByteArray& b) { b.replace(4, 2, "OO"); }},
        {"leading NUL", [](QByteArray& b) { b.prepend('\0'); }},
        {"UTF-8 BOM", [](QByteArray& b) { b.prepend("\xEF\xBB\xBF"); }},
    };
    const QString kept = QStringLiteral("データファイルが破損しています");
    int round = 0;
    for (const Damage& damage : damages) {
        for (const bool backedUp : {true, false}) {
            SCOPED_TRACE(testing::Message() << damage.what << (backedUp ? "" : ", no backup"));
            const QString name = QStringLiteral("会社%1").arg(++round);
            WriteBooks(name, 2);
            WriteSettings(name);
            if (backedUp) {
                AppState first(dialogs, system, test::BinDir());
                first.document().setLocations(locations);
                first.files().Start(false);
                ASSERT_EQ(test::ReadBytes(BackupPath(name)), test::ReadBytes(DataPath(name)));
            }
            const QByteArray good = test::ReadBytes(DataPath(name));
            QByteArray bytes = good;
            damage.apply(bytes);
            {
                QFile file(DataPath(name));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(file.write(bytes), bytes.size());
            }
            // The companion files go with the backup of the books restored from it,
            // which read whole; they are not what is looked at here.
            const QString companions = BackupCompanionFolderPath(locations, name);
            const std::map<QString, QByteArray> before =
                FilesUnder(locations.backupFolder, companions);

            AppState next(dialogs, system, test::BinDir());
            next.document().setLocations(locations);
            dialogs.ExpectStartingWith(Exclamation(
                backedUp ? kept + QStringLiteral("\r\n直近のバックアップファイルから読み込みます")
                         : kept,
                kCaption));
            next.files().Start(false);

            std::map<QString, QByteArray> after = FilesUnder(locations.backupFolder, companions);
            const QStringList copies =
                QDir(locations.backupFolder).entryList({name + QStringLiteral(".damaged-*")});
            ASSERT_EQ(copies.size(), 1);
            EXPECT_EQ(after[BackupPath(copies[0])], bytes);
            after.erase(BackupPath(copies[0]));
            EXPECT_EQ(after, before);
            EXPECT_EQ(QFileInfo::exists(BackupPath(name)), backedUp);
            if (backedUp) {
                EXPECT_EQ(test::ReadBytes(DataPath(name)), good);
                EXPECT_EQ(next.books().journal.Count(), 2);
                EXPECT_EQ(next.books().chart.accounts[8].name, QStringLiteral("売掛金"));
            } else {
                EXPECT_EQ(test::ReadBytes(DataPath(name)), bytes);
            }
        }
    }
}

TEST_F(FileCommands, DamagedFilesWithoutRecoveryGiveTheirMessages) {
    const QString name = QStringLiteral("会社B2024");
    WriteBooks(name, 1);
    Damage(DataPath(name));
    WriteSettings(name);
    const Message damagedAt = Exclamation(
        QStringLiteral("データファイルが破損しています\r\n破損したファイルは次の場所に残してあり"
                       "ます\r\nフォルダー：") +
            QDir::toNativeSeparators(locations.backupFolder) + QStringLiteral("\r\nファイル：") +
            name + QStringLiteral(".damaged-"),
        kCaption);
    dialogs.ExpectStartingWith(damagedAt);
    state.files().Start(false);
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    const QStringList kept = QDir(locations.backupFolder).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);  // the damaged copy
    EXPECT_TRUE(kept[0].startsWith(name + QStringLiteral(".damaged-")));
    // Found damaged again at the next start: told the same place, no second copy.
    AppState again(dialogs, system, test::BinDir());
    again.document().setLocations(locations);
    dialogs.Expect({damagedAt.text + kept[0].mid(name.size() + 9), MessageIcon::Warning,
                    MessageButtons::Ok, MessageAnswer::Ok, kCaption});
    again.files().Start(false);
    EXPECT_EQ(QDir(locations.backupFolder).entryList(QDir::Files), kept);

    // A damaged "無題" reached through the fall-back gets the system error only.
    AppState other(dialogs, system, test::BinDir());
    other.document().setLocations(locations);
    WriteBooks(QStringLiteral("無題"), 1);
    Damage(DataPath(QStringLiteral("無題")));
    WriteSettings(QStringLiteral("ない会社"));
    dialogs.Expect({QStringLiteral("*** シ ス テ ム エ ラ ー で す ***"), MessageIcon::Critical,
                    MessageButtons::Ok, MessageAnswer::Ok, kCaption});
    other.files().Start(false);
}

TEST_F(FileCommands, SavePromptAnswers) {
    const QString name = QStringLiteral("会社A2024");
    WriteBooks(name, 1);
    WriteSettings(name);
    state.files().Start(false);
    EXPECT_FALSE(state.files().AskToSave());  // nothing changed: no question

    const QByteArray before = test::ReadBytes(DataPath(name));
    test::EditBooks(state, [&](Books& books) { books.journal.Append(SampleRow(5, 5)); });
    test::SetModifiedState(state, kUnsaved);
    const Message prompt = Exclamation(name + QStringLiteral("　を保存しますか？"), kCaption,
                                       MessageButtons::YesNoCancel);
    dialogs.Expect(prompt, MessageAnswer::No);
    EXPECT_FALSE(state.files().AskToSave());
    EXPECT_EQ(test::ReadBytes(DataPath(name)), before);
    dialogs.Expect(prompt, MessageAnswer::Cancel);
    EXPECT_TRUE(state.files().AskToSave());
    dialogs.Expect(prompt, MessageAnswer::Yes);
    EXPECT_FALSE(state.files().AskToSave());
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    EXPECT_NE(test::ReadBytes(DataPath(name)), before);
}

TEST_F(FileCommands, FileNameDialogOverwriteQuestionAndCancel) {
    WriteBooks(QStringLiteral("既存2024"), 4);
    state.document().setFileName(QStringLiteral("会社A2024"));
    test::EditBooks(state, [&](Books& books) { books.journal.Append(SampleRow(1, 1)); });
    int presses = 0;
    forms.onName = [&](FileNameForm& form) {
        EXPECT_EQ(form.companyName, QStringLiteral("会社A"));
        form.companyName = QStringLiteral("既存");
        ++presses;
        EXPECT_FALSE(form.PressOk());  // answered No: the dialog stays
        EXPECT_EQ(form.companyName, QStringLiteral("既存"));
        EXPECT_TRUE(form.PressOk());
    };
    // No is the default button: Enter keeps the existing file.
    const Message overwrite{QStringLiteral("既存2024 は既に存在しています。上書き保存しますか？"),
                            MessageIcon::None, MessageButtons::YesNo, MessageAnswer::No,
                            kFormCaption};
    dialogs.Expect(overwrite, MessageAnswer::No).Expect(overwrite, MessageAnswer::Yes);
    EXPECT_TRUE(state.files().ChooseFileName());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(state.document().fileName(), QStringLiteral("既存2024"));
    Books written;
    ReadOptions options;
    options.chartFolder = test::BinDir();
    ASSERT_TRUE(ReadAccountingFile(DataPath(QStringLiteral("既存2024")), written, options).ok);
    EXPECT_EQ(written.journal.Count(), 1);

    // Cancel keeps the name exactly as it was, even a short one.
    state.document().setFileName(QStringLiteral("無題"));
    forms.onName = [](FileNameForm& form) {
        form.companyName.clear();
        EXPECT_FALSE(form.PressOk());
        EXPECT_TRUE(form.PressCancel());
    };
    dialogs.Expect(Exclamation(QStringLiteral("空白です"), kFormCaption));
    EXPECT_FALSE(state.files().ChooseFileName());
    EXPECT_EQ(state.document().fileName(), QStringLiteral("無題"));
}

TEST_F(FileCommands, NewFileCancelledKeepsTheBooksAndAcceptedStartsEmpty) {
    WriteBooks(QStringLiteral("会社A2024"), 3);
    WriteSettings(QStringLiteral("会社A2024"));
    state.files().Start(false);
    test::EditBooks(state, [&](Books& books) { books.templateNames << QStringLiteral("定型"); });
    test::EditBooks(state,
                    [&](Books& books) { books.templateTexts << QStringLiteral("00,40,x,1,0"); });
    forms.onType = [](BusinessTypeForm& form) { form.Close(); };
    state.files().NewAccountingFile();
    EXPECT_EQ(state.books().journal.Count(), 3);
    EXPECT_EQ(state.document().fileName(), QStringLiteral("会社A2024"));

    forms.onType = [](BusinessTypeForm& form) { form.Press(kNonProfit); };
    forms.onName = [](FileNameForm& form) { EXPECT_TRUE(form.PressCancel()); };
    state.files().NewAccountingFile();
    EXPECT_EQ(state.books().businessType, kCorporate);
    EXPECT_EQ(state.document().fileName(), QStringLiteral("会社A2024"));

    forms.onName = [](FileNameForm& form) {
        form.companyName = QStringLiteral("団体");
        EXPECT_TRUE(form.PressOk());
    };
    state.files().NewAccountingFile();
    EXPECT_EQ(state.document().fileName(), QStringLiteral("団体2024"));
    EXPECT_EQ(state.books().journal.Count(), 0);
    EXPECT_EQ(state.books().businessType, kNonProfit);
    EXPECT_EQ(state.books().templateNames, QStringList{QStringLiteral("定型")});  // carried over
    Books written;
    ReadOptions options;
    options.chartFolder = test::BinDir();
    ASSERT_TRUE(ReadAccountingFile(DataPath(QStringLiteral("団体2024")), written, options).ok);
    EXPECT_EQ(written.journal.Count(), 0);
    EXPECT_EQ(written.businessType, kNonProfit);
}

TEST_F(FileCommands, NewFileCancelledAtEitherDialogKeepsTheNextYearLink) {
    WriteBooks(QStringLiteral("会社A2024"), 2);
    WriteSettings(QStringLiteral("会社A2024"));
    state.files().Start(false);
    const QString link = QStringLiteral("会社A2025");
    test::EditBooks(state, [&](Books& books) { books.nextYearFileName = link; });

    forms.onType = [](BusinessTypeForm& form) { form.Close(); };
    state.files().NewAccountingFile();
    EXPECT_EQ(state.books().nextYearFileName, link) << "cancelled at the business type";

    forms.onType = [](BusinessTypeForm& form) { form.Press(kIndividual); };
    forms.onName = [](FileNameForm& form) { EXPECT_TRUE(form.PressCancel()); };
    state.files().NewAccountingFile();
    EXPECT_EQ(state.books().nextYearFileName, link) << "cancelled at the file name";
    EXPECT_EQ(state.books().businessType, kCorporate);
    EXPECT_EQ(state.document().fileName(), QStringLiteral("会社A2024"));

    // Saved after the cancels, the books still point to next year's file.
    ASSERT_TRUE(state.files().Save());
    Books written;
    ReadOptions options;
    options.chartFolder = test::BinDir();
    ASSERT_TRUE(ReadAccountingFile(DataPath(QStringLiteral("会社A2024")), written, options).ok);
    EXPECT_EQ(written.nextYearFileName, link);

    // A new file accepted starts without the link.
    forms.onName = [](FileNameForm& form) {
        form.companyName = QStringLiteral("会社Ｂ");
        EXPECT_TRUE(form.PressOk());
    };
    state.files().NewAccountingFile();
    EXPECT_EQ(state.books().nextYearFileName, QString());
}

TEST_F(FileCommands, ReadingAFileWithItsOwnTemplatesLeavesNoneSelected) {
    const auto writeWithTemplates = [&](const QString& name, const QStringList& names) {
        Books books;
        books.journal.Append(SampleRow(1, 100));
        for (const QString& template_ : names) {
            books.templateNames << template_;
            books.templateTexts << QStringLiteral("61,00,家賃,80000,0");
        }
        ASSERT_TRUE(WriteAccountingFile(DataPath(name), books).ok);
    };
    writeWithTemplates(QStringLiteral("会社A2024"),
                       {QStringLiteral("Ａ１"), QStringLiteral("Ａ２")});
    writeWithTemplates(QStringLiteral("会社B2024"),
                       {QStringLiteral("Ｂ１"), QStringLiteral("Ｂ２")});
    WriteSettings(QStringLiteral("会社A2024"));
    state.files().Start(false);
    state.entryPanel().SelectTemplate(1);
    ASSERT_EQ(state.entryPanel().selectedTemplate(), 1);

    state.files().OpenFromFilePanel(QStringLiteral("会社B2024"));
    ASSERT_EQ(state.books().templateNames,
              (QStringList{QStringLiteral("Ｂ１"), QStringLiteral("Ｂ２")}));
    EXPECT_EQ(state.entryPanel().selectedTemplate(), -1);
    // OK applies nothing, and deleting asks for a choice first.
    const QString amount = state.entry().amount;
    state.entryPanel().ApplyTemplate();
    EXPECT_EQ(state.entry().amount, amount);
    dialogs.Expect({QStringLiteral("削除したい項目を選択してから[登録削除]をクリックして下さい"),
                    MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, kCaption});
    state.entryPanel().DeleteTemplate();
    EXPECT_EQ(state.books().templateNames.size(), 2);
}

TEST_F(FileCommands, SettingsFolderThatCannotBeUsedIsToldAndNothingIsWrittenThere) {
    WriteBooks(QStringLiteral("会社A2024"), 1);
    WriteSettings(QStringLiteral("会社A2024"));
    const QByteArray settingsBefore = test::ReadBytes(locations.settingsFile);
    state.files().setSettingsProblem(QStringLiteral("Read-only file system"));
    state.files().Start(false);
    EXPECT_EQ(state.document().fileName(), QStringLiteral("会社A2024"));  // what is there is read

    dialogs.Expect(Exclamation(QStringLiteral("設定フォルダ %1 を使えません\r\nRead-only file "
                                              "system\r\n\r\n設定を記憶せずに起動します")
                                   .arg(QDir::toNativeSeparators(locations.settingsFolder)),
                               kCaption));
    state.files().ReportSettingsProblem();
    state.files().setListLineSpacing(0);  // a setting changed while running is not written
    EXPECT_TRUE(state.files().RequestClose(std::nullopt));
    EXPECT_EQ(test::ReadBytes(locations.settingsFile), settingsBefore);
}

TEST_F(FileCommands, FilePanelOpenDeleteAndSaveAgain) {
    WriteBooks(QStringLiteral("会社A2024"), 3);
    WriteBooks(QStringLiteral("会社B2024"), 1);
    WriteSettings(QStringLiteral("会社A2024"));
    state.files().Start(false);
    EXPECT_EQ(state.files().DataFiles(),
              (QStringList{QStringLiteral("会社A2024"), QStringLiteral("会社B2024")}));

    dialogs.Expect(
        Exclamation(QStringLiteral("ファイルが選択されていません"), QStringLiteral("開く")));
    state.files().OpenFromFilePanel(QString());
    dialogs.Expect(Exclamation(QStringLiteral("消えた は存在しません"), QStringLiteral("開く")));
    state.files().OpenFromFilePanel(QStringLiteral("消えた"));
    state.files().OpenFromFilePanel(QStringLiteral("会社B2024"));
    EXPECT_EQ(state.document().fileName(), QStringLiteral("会社B2024"));
    EXPECT_EQ(state.books().journal.Count(), 1);
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    EXPECT_FALSE(state.files().filePanelVisible());

    dialogs.Expect(Exclamation(QStringLiteral("会社B2024 を削除しますか？"),
                               QStringLiteral("ファイル削除"), MessageButtons::YesNo),
                   MessageAnswer::Yes);
    state.files().DeleteFromFilePanel(QStringLiteral("会社B2024"));
    EXPECT_FALSE(QFile::exists(DataPath(QStringLiteral("会社B2024"))));
    EXPECT_TRUE(QFile::exists(BackupPath(QStringLiteral("会社B2024"))));
    EXPECT_EQ(state.books().journal.Count(), 1);
    ASSERT_TRUE(state.files().Save());
    EXPECT_TRUE(QFile::exists(DataPath(QStringLiteral("会社B2024"))));
}

// A deleted file's history and settings go to the backup folder, so a new file of
// that name starts afresh; the open file's stay, since a save brings it back.
TEST_F(FileCommands, DeletingAFileSetsItsCompanionFolderAsideUnlessItIsOpen) {
    const QString open = QStringLiteral("会社A2024");
    const QString other = QStringLiteral("会社B2024");
    WriteBooks(open, 3);
    WriteBooks(other, 1);
    WriteSettings(open);
    state.files().Start(false);
    for (const QString& name : {open, other}) {
        ASSERT_TRUE(CreateCompanionFolder(locations, name));
        QFile settings(CompanionFilePath(locations, name, CompanionFile::TaxReturnSettings));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("method=simplified\n");
    }
    for (const QString& name : {other, open}) {
        dialogs.Expect(Exclamation(name + QStringLiteral(" を削除しますか？"),
                                   QStringLiteral("ファイル削除"), MessageButtons::YesNo),
                       MessageAnswer::Yes);
        state.files().DeleteFromFilePanel(name);
        EXPECT_FALSE(QFile::exists(DataPath(name)));
    }
    EXPECT_FALSE(QFileInfo::exists(CompanionFolderPath(locations, other)));
    const QDir aside(locations.backupFolder + QStringLiteral("/付属"));
    const QStringList moved = aside.entryList({other + QStringLiteral(".deleted-*")}, QDir::Dirs);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(test::ReadBytes(aside.filePath(moved[0]) + QStringLiteral("/tax-return.txt")),
              "method=simplified\n");
    EXPECT_TRUE(
        QFileInfo::exists(CompanionFilePath(locations, open, CompanionFile::TaxReturnSettings)));
}

TEST_F(FileCommands, FailedSaveIsReportedAndLosesNothing) {
    WriteBooks(QStringLiteral("会社A2024"), 2);
    WriteSettings(QStringLiteral("会社A2024"));
    state.files().Start(false);
    test::EditBooks(state, [&](Books& books) { books.journal.Append(SampleRow(7, 7)); });
    test::SetModifiedState(state, kUnsaved);
    // The data folder replaced by a plain file: nothing can be written into it.
    const QString folder = locations.dataFolder;
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialogs.Expect(Exclamation(QStringLiteral("会社A2024　を保存しますか？"), kCaption,
                               MessageButtons::YesNoCancel),
                   MessageAnswer::Yes);
    dialogs.ExpectStartingWith({QStringLiteral("会社A2024 を保存できませんでした\r\n"),
                                MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok,
                                kCaption});
    EXPECT_TRUE(state.files().AskToSave());  // the failed save keeps the program from closing
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
    EXPECT_EQ(state.books().journal.Count(), 3);
}

namespace {

// The chart files in a program folder of their own, so one of them can go missing.
class ChartFolder {
public:
    ChartFolder() {
        for (BusinessType type : {kCorporate, kIndividual, kNonProfit})
            QFile::copy(ChartDefinitionPath(test::BinDir(), type), Path(type));
    }
    QString path() const { return dir_.path(); }
    QString Path(BusinessType type) const { return ChartDefinitionPath(dir_.path(), type); }
    void Remove(BusinessType type) const { QFile::remove(Path(type)); }
    void CutShort(BusinessType type) const {
        QFile file(Path(type));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(300));
    }

private:
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(FileCommands, MissingOrShortChartFileIsToldAndTheFileIsLeftAlone) {
    const QString name = QStringLiteral("個人商店2024");
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "short chart file" : "missing chart file");
        ASSERT_TRUE(QDir(locations.dataFolder).removeRecursively());
        QDir().mkpath(locations.backupFolder);
        ChartFolder charts;
        Books books;
        books.businessType = kIndividual;
        ASSERT_TRUE(LoadChartDefinition(books.chart, kIndividual, charts.path()).ok);
        for (int day = 1; day <= 2; ++day) books.journal.Append(SampleRow(day, day * 100));
        ASSERT_TRUE(WriteAccountingFile(DataPath(name), books).ok);
        WriteSettings(name);
        {
            // Opened (the backup holds two rows), a third row saved.
            AppState first(dialogs, system, charts.path());
            first.document().setLocations(locations);
            first.files().Start(false);
            ASSERT_EQ(first.books().journal.Count(), 2);
            test::EditBooks(first, [&](Books& books) { books.journal.Append(SampleRow(3, 300)); });
            ASSERT_TRUE(first.files().Save());
        }
        const QByteArray saved = test::ReadBytes(DataPath(name));
        const QByteArray backup = test::ReadBytes(BackupPath(name));
        ASSERT_NE(saved, backup);
        const QStringList bakFolder = QDir(locations.backupFolder).entryList(QDir::Files);

        if (cutShort) {
            charts.CutShort(kIndividual);
        } else {
            charts.Remove(kIndividual);
        }
        AccountChart scratch;
        const QString reason = LoadChartDefinition(scratch, kIndividual, charts.path()).error;
        ASSERT_FALSE(reason.isEmpty());
        AppState next(dialogs, system, charts.path());
        next.document().setLocations(locations);
        dialogs.Expect(Exclamation(
            name +
                QStringLiteral(" は個人事業の帳簿ですが、勘定科目定義ファイル kamo001.dat "
                               "がないか途中で終わっているため読み込めませんでした\r\n") +
                reason + QStringLiteral("\r\n") + name +
                QStringLiteral(" には手を加えていません。kamo001.dat をプログラムのフォルダーに"
                               "戻してから開き直してください"),
            kCaption));
        next.files().Start(false);
        // No recovery ran: the file, its backup and the backup folder are as they were.
        EXPECT_EQ(test::ReadBytes(DataPath(name)), saved);
        EXPECT_EQ(test::ReadBytes(BackupPath(name)), backup);
        EXPECT_EQ(QDir(locations.backupFolder).entryList(QDir::Files), bakFolder);
        // The program starts with no books under that name, and cannot save over it.
        EXPECT_EQ(next.document().fileName(), name);
        EXPECT_EQ(next.books().journal.Count(), 0);
        EXPECT_EQ(next.document().modifiedState(), kSaved);
        test::EditBooks(next, [&](Books& books) { books.journal.Append(SampleRow(9, 900)); });
        test::SetModifiedState(next, kUnsaved);
        dialogs.Expect(Exclamation(name + QStringLiteral("　を保存しますか？"), kCaption,
                                   MessageButtons::YesNoCancel),
                       MessageAnswer::Yes);
        dialogs.ExpectStartingWith({name + QStringLiteral(" を保存できませんでした\r\n"),
                                    MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok,
                                    kCaption});
        EXPECT_TRUE(next.files().AskToSave());  // refused: the close does not go on
        EXPECT_EQ(test::ReadBytes(DataPath(name)), saved);
    }
}

TEST_F(FileCommands, FileWhoseChartFileIsMissingKeepsTheOpenBooksInThePanel) {
    ChartFolder charts;
    Books individual;
    individual.businessType = kIndividual;
    ASSERT_TRUE(LoadChartDefinition(individual.chart, kIndividual, charts.path()).ok);
    individual.journal.Append(SampleRow(1, 100));
    ASSERT_TRUE(WriteAccountingFile(DataPath(QStringLiteral("個人商店2024")), individual).ok);
    const QByteArray individualBytes = test::ReadBytes(DataPath(QStringLiteral("個人商店2024")));
    WriteBooks(QStringLiteral("会社A2024"), 3);
    WriteSettings(QStringLiteral("会社A2024"));

    AppState app(dialogs, system, charts.path());
    app.document().setLocations(locations);
    app.files().Start(false);
    test::EditBooks(app, [&](Books& books) { books.journal.Append(SampleRow(8, 800)); });
    test::SetModifiedState(app, kUnsaved);
    const QString ledgerItem = app.screens().ledgerItem();
    charts.Remove(kIndividual);
    dialogs.Expect(Exclamation(QStringLiteral("会社A2024　を保存しますか？"), kCaption,
                               MessageButtons::YesNoCancel),
                   MessageAnswer::No);
    dialogs.ExpectStartingWith(
        Exclamation(QStringLiteral("個人商店2024 は個人事業の帳簿ですが、勘定科目定義ファイル "
                                   "kamo001.dat がないか"),
                    kCaption));
    app.files().OpenFromFilePanel(QStringLiteral("個人商店2024"));
    // The books that were open stay open, unsaved changes and all.
    EXPECT_EQ(app.document().fileName(), QStringLiteral("会社A2024"));
    EXPECT_EQ(app.books().journal.Count(), 4);
    EXPECT_EQ(app.books().businessType, kCorporate);
    EXPECT_EQ(app.document().modifiedState(), kUnsaved);
    EXPECT_EQ(app.screens().ledgerItem(), ledgerItem);
    EXPECT_FALSE(app.files().filePanelVisible());
    EXPECT_EQ(test::ReadBytes(DataPath(QStringLiteral("個人商店2024"))), individualBytes);
    EXPECT_FALSE(QFile::exists(BackupPath(QStringLiteral("個人商店2024"))));
    ASSERT_TRUE(app.files().Save());
}

TEST_F(FileCommands, EveryOpenOfNewContentKeepsAGenerationBesideTheBackup) {
    const QString name = QStringLiteral("会社A2024");
    WriteBooks(name, 3);
    WriteSettings(name);
    state.files().Start(false);
    const QByteArray good = test::ReadBytes(DataPath(name));
    // Cut inside the template section: it still opens without a word.
    QByteArray cut = good;
    cut.truncate(cut.indexOf("Ver1100{"));
    QFile file(DataPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(cut), cut.size());
    file.close();
    for (int open = 0; open < 2; ++open) {
        AppState next(dialogs, system, test::BinDir());
        next.document().setLocations(locations);
        next.files().Start(false);
    }
    EXPECT_EQ(test::ReadBytes(BackupPath(name)), cut);
    // The good version is still there to go back to; the second open of the cut
    // file made no new generation.
    const QStringList generations = BackupGenerations(locations, name);
    ASSERT_EQ(generations.size(), 2);
    EXPECT_EQ(test::ReadBytes(generations[0]), good);
    EXPECT_EQ(test::ReadBytes(generations[1]), cut);
    EXPECT_EQ(state.files().DataFiles(), QStringList{name});
}

TEST_F(FileCommands, HugeLastFileIsToldAsDamagedAndTheStartGoesOn) {
    // One line of a gigabyte, sparse on disk, with a backup beside it.
    const QString name = QStringLiteral("会社A2024");
    WriteBooks(name, 1);
    ASSERT_TRUE(QFile::copy(DataPath(name), BackupPath(name)));
    QFile huge(DataPath(name));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(huge.resize(qint64(1) << 30));
    huge.close();
    WriteSettings(name);
    dialogs.Expect(Exclamation(QStringLiteral("データファイルが破損しています"), kCaption));
    state.files().Start(false);
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    EXPECT_EQ(state.document().fileName(), name);
    EXPECT_EQ(state.books().journal.Count(), 0);
    // Neither copied aside nor replaced by the backup.
    EXPECT_EQ(QFileInfo(DataPath(name)).size(), qint64(1) << 30);
    EXPECT_EQ(QDir(locations.backupFolder).entryList(QDir::Files), QStringList{name});
}

// A last file that is a pipe or a folder is not opened: the start says so and goes
// on with "無題", and the pipe is left as it was.
TEST_F(FileCommands, LastFileThatIsNoRegularFileIsToldAndTheStartGoesOn) {
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        const QString name = pipe ? QStringLiteral("管") : QStringLiteral("棚");
        const QByteArray path = QFile::encodeName(DataPath(name));
        ASSERT_EQ(pipe ? ::mkfifo(path.constData(), 0600) : ::mkdir(path.constData(), 0700), 0);
        WriteBooks(QStringLiteral("無題"), 1);
        WriteSettings(name);
        AppState started(dialogs, system, test::BinDir());
        started.document().setLocations(locations);
        dialogs.Expect(Exclamation(name + QStringLiteral(" を開けません\r\n") +
                                       QStringLiteral("通常のファイルではありません（フォルダー、"
                                                      "デバイス、名前付きパイプは読み込めません）"),
                                   kCaption));
        started.files().Start(false);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(started.document().fileName(), QStringLiteral("無題"));
        EXPECT_EQ(started.books().journal.Count(), 1);
        EXPECT_EQ(QFileInfo(DataPath(name)).isFile(), false);
    }
}

// The disk has room for a part of the file only: the file on disk stays as it was,
// the reason is told and the books stay unsaved, also when they were saved before.
TEST_F(FileCommands, ASaveOntoAFullDiskKeepsTheFileAndLeavesTheBooksUnsaved) {
    WriteBooks(QStringLiteral("会社A2024"), 2);
    WriteSettings(QStringLiteral("会社A2024"));
    state.files().Start(false);
    ASSERT_EQ(state.document().modifiedState(), kSaved);
    const QByteArray onDisk = test::ReadBytes(DataPath(QStringLiteral("会社A2024")));
    for (int day = 3; day <= 60; ++day)
        test::EditBooks(state,
                        [&](Books& books) { books.journal.Append(SampleRow(day % 28 + 1, day)); });

    dialogs.Expect({QStringLiteral("会社A2024 を保存できませんでした\r\n") +
                        QString::fromLocal8Bit(std::strerror(EFBIG)),
                    MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kCaption});
    bool saved = true;
    {
        test::FileSizeLimit limit(onDisk.size());
        saved = state.files().Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
    EXPECT_EQ(test::ReadBytes(DataPath(QStringLiteral("会社A2024"))), onDisk);
    EXPECT_TRUE(dialogs.Done());
}

// Writes beside the books that fail: each is told in words naming the file and the
// reason, and none costs the books or an earlier copy of them.
TEST_F(FileCommands, SettingsThatCannotBeWrittenAtTheCloseAreToldAndTheCloseGoesOn) {
    WriteBooks(QStringLiteral("会社A2024"), 1);
    // A folder in the way of the settings file.
    ASSERT_TRUE(QDir().mkpath(locations.settingsFile));
    state.files().Start(false);
    dialogs.ExpectStartingWith(
        Exclamation(QStringLiteral("設定ファイル %1 を保存できませんでした\r\n")
                        .arg(QDir::toNativeSeparators(locations.settingsFile)),
                    kCaption));
    EXPECT_TRUE(state.files().RequestClose(std::nullopt));
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(QFileInfo(locations.settingsFile).isDir());
}

// The window's geometry is kept in a file of its own beside the settings: one
// that cannot be written is told too, and the settings written before it stay.
TEST_F(FileCommands, AWindowGeometryThatCannotBeWrittenAtTheCloseIsTold) {
    WriteBooks(QStringLiteral("会社A2024"), 1);
    WriteSettings(QStringLiteral("会社A2024"));
    // A folder in the way of the geometry file.
    const QString geometryPath = WindowGeometryPath(locations.settingsFile);
    ASSERT_TRUE(QDir().mkpath(geometryPath));
    state.files().Start(false);
    Settings placement;
    placement.width = 12000;
    placement.windowGeometry = QByteArray("geometry");
    dialogs.ExpectStartingWith(
        Exclamation(QStringLiteral("ウィンドウの大きさの記録 %1 を保存できませんでした\r\n")
                        .arg(QDir::toNativeSeparators(geometryPath)),
                    kCaption));
    EXPECT_TRUE(state.files().RequestClose(placement));
    EXPECT_TRUE(dialogs.Done());
    Settings written;
    ASSERT_TRUE(ReadSettingsFile(locations.settingsFile, written));
    EXPECT_EQ(written.width, 12000);
    EXPECT_EQ(written.lastFileName, QStringLiteral("会社A2024"));
}

TEST_F(FileCommands, FilePanelDeleteThatFailsSaysWhy) {
    WriteBooks(QStringLiteral("会社A2024"), 1);
    WriteBooks(QStringLiteral("会社B2024"), 1);
    WriteSettings(QStringLiteral("会社A2024"));
    state.files().Start(false);
    // Gone since the panel listed it.
    ASSERT_TRUE(QFile::remove(DataPath(QStringLiteral("会社B2024"))));
    const QString title = QStringLiteral("ファイル削除");
    dialogs.Expect(
        Exclamation(QStringLiteral("会社B2024 を削除しますか？"), title, MessageButtons::YesNo),
        MessageAnswer::Yes);
    dialogs.Expect({QStringLiteral("会社B2024 を削除できませんでした\r\nNo such file or directory"),
                    MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, title});
    state.files().DeleteFromFilePanel(QStringLiteral("会社B2024"));
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(state.files().filePanelVisible());
}

TEST_F(FileCommands, BackupThatCannotBeRefreshedIsToldAndTheOldOneKept) {
    const QString name = QStringLiteral("会社A2024");
    WriteBooks(name, 2);
    WriteSettings(name);
    QFile old(BackupPath(name));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the backup of an earlier open");
    old.close();
    dialogs.ExpectStartingWith(
        Exclamation(name + QStringLiteral(" のバックアップを作れませんでした\r\n") +
                        QDir::toNativeSeparators(BackupPath(name)) + QStringLiteral(": "),
                    kCaption));
    // The full disk has no room for the file's first history either.
    dialogs.ExpectStartingWith(
        Exclamation(QStringLiteral("修正履歴のファイルを作れませんでした"), kCaption));
    {
        // Room for no copy of the books (a full disk).
        test::FileSizeLimit limit(100);
        state.files().Start(false);
    }
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(state.books().journal.Count(), 2);  // the open itself succeeded
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    EXPECT_EQ(test::ReadBytes(BackupPath(name)), "the backup of an earlier open");
}

TEST_F(FileCommands, RestoreThatCannotBeWrittenIsToldAndTheDamagedFileStays) {
    const QString name = QStringLiteral("会社A2024");
    WriteBooks(name, 2);
    WriteSettings(name);
    ASSERT_TRUE(QFile::copy(DataPath(name), BackupPath(name)));
    Damage(DataPath(name));
    const QByteArray damaged = test::ReadBytes(DataPath(name));
    ASSERT_LT(damaged.size(), 100);
    dialogs.ExpectStartingWith(Exclamation(
        QStringLiteral(
            "データファイルが破損しています\r\n直近のバックアップファイルから読み込みます"),
        kCaption));
    dialogs.ExpectStartingWith({name + QStringLiteral(" をバックアップから戻せませんでした\r\n") +
                                    QDir::toNativeSeparators(DataPath(name)) + QStringLiteral(": "),
                                MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok,
                                kCaption});
    dialogs.ExpectStartingWith(
        Exclamation(QStringLiteral("修正履歴のファイルを作れませんでした"), kCaption));
    {
        // Room for the damaged copy, not for the books of the backup.
        test::FileSizeLimit limit(100);
        state.files().Start(false);
    }
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(test::ReadBytes(DataPath(name)), damaged);
    EXPECT_EQ(QDir(locations.backupFolder).entryList({name + QStringLiteral(".damaged-*")}).size(),
              1);
}
