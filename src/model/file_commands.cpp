// The file commands: the save prompt, saving, new file, file name, open with its
// recovery from the backup, and the file panel.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <utility>

#include "books/chart_definition.h"
#include "forms/file_name_form.h"
#include "model/app_state.h"
#include "model/files_controller.h"
#include "model/forms.h"
#include "platform/regular_file.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "storage/backups.h"
#include "storage/companion_files.h"
#include "storage/settings_file.h"

namespace tovmira {

namespace {

const QString kSystemError = QStringLiteral("*** シ ス テ ム エ ラ ー で す ***");
const QString kDamaged = QStringLiteral("データファイルが破損しています");

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The lines added to a damage message that tell where the damaged file was kept.
QString WhereDamagedCopyIs(const QString& copy) {
    if (copy.isEmpty()) return {};
    const QFileInfo info(copy);
    return QStringLiteral(
               "\r\n破損したファイルは次の場所に残してあります\r\nフォルダー：%1\r\nファイル：%2")
        .arg(QDir::toNativeSeparators(info.absolutePath()), info.fileName());
}

}  // namespace

FilesController::FilesController(AppState& app, BooksDocument& doc, Dialogs& dialogs,
                                 SystemServices& system)
    : app_(app), doc_(doc), dialogs_(dialogs), system_(system) {}

const Books& FilesController::books() const {
    return doc_.books();
}

const QString& FilesController::fileName() const {
    return doc_.fileName();
}

void FilesController::setFileName(const QString& name) {
    doc_.setFileName(name);
}

const Locations& FilesController::locations() const {
    return doc_.locations();
}

bool FilesController::AskToSave() {
    if (doc_.modifiedState() < kUnsaved) return false;
    if (fileName().isEmpty()) setFileName(kUntitledFileName);
    const MessageAnswer answer = dialogs_.ShowMessage(
        Notice(fileName() + QStringLiteral("　を保存しますか？"), kMainWindowCaption,
               MessageIcon::Warning, MessageButtons::YesNoCancel));
    if (answer == MessageAnswer::Yes) {
        // A failed save keeps the program open with the books unsaved: the user
        // must not lose them by a close that goes on.
        return !Save();
    }
    return answer == MessageAnswer::Cancel;
}

bool FilesController::Save() {
    if (fileName().isEmpty()) setFileName(kUntitledFileName);
    setFileName(SafeFileName(fileName()));
    const QString path = AccountingFilePath(locations(), fileName());
    WriteResult result;
    if (path.isEmpty()) {
        result.error = QStringLiteral("ファイル名として使えません");
    } else if (!unreadFile_.isEmpty() && QFileInfo(path).canonicalFilePath() == unreadFile_) {
        // The books in memory were not read from this file: writing them would
        // replace its journal with what little they hold.
        result.error = QStringLiteral(
            "このファイルは勘定科目定義ファイルがないため読み込めていません。"
            "上書きすると中身が失われるため保存しません");
    } else if (!KeepFileBeingReplaced(path)) {
        doc_.SaveFailed();
        return false;
    } else {
        result = WriteAccountingFile(path, books());
    }
    if (!result.ok) {
        // Whatever was saved before, the books are not on disk now: the save prompt
        // stays armed.
        doc_.SaveFailed();
        dialogs_.ShowMessage(
            {fileName() + QStringLiteral(" を保存できませんでした\r\n") + result.error,
             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
        emit app_.changed();
        return false;
    }
    // What reached the file goes to its history; a failure there is told (after the
    // note on replaced characters), but the books are saved.
    const QString historyProblem = doc_.Saved(HistoryPath());
    if (result.replacedCharacters > 0)
        dialogs_.ShowMessage(
            {QStringLiteral("ファイルに書けない文字 %1 文字を「？」として保存しました")
                 .arg(result.replacedCharacters),
             MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
    ReportHistoryProblem(historyProblem);
    // Books created and saved in one run are never without a backup copy (made
    // once the new books themselves are written, not at the save of their name).
    if (!doc_.historyPaused() && !BackupExists(locations(), fileName())) {
        const BackupResult backup =
            RefreshBackup(locations(), fileName(), QDateTime::currentDateTime());
        if (!backup.ok)
            dialogs_.ShowMessage(Notice(QStringLiteral("%1 のバックアップを作れませんでした\r\n%2")
                                            .arg(fileName(), backup.error),
                                        kMainWindowCaption, MessageIcon::Warning));
    }
    RememberLastFile();
    emit app_.changed();
    return true;
}

bool FilesController::KeepFileBeingReplaced(const QString& path) {
    // The books' own file, or no file at all: nothing is replaced.
    if (!FileExists(path) || doc_.origin().fileName == fileName()) return true;
    const QDateTime now = QDateTime::currentDateTime();
    const BackupResult kept = KeepReplacedFile(locations(), fileName(), now);
    if (!kept.ok) {
        dialogs_.ShowMessage(
            {QStringLiteral(
                 "%1 を置き換える前にバックアップを作れなかったため、保存しませんでした\r\n%2")
                 .arg(fileName(), kept.error),
             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
        return false;
    }
    // The replaced books' history and settings are not the new books': they go
    // aside with them.
    QString folder;
    if (!SetCompanionFolderAside(locations(), fileName(), now, &folder))
        dialogs_.ShowMessage(
            Notice(QStringLiteral("%1 の修正履歴などのフォルダーをバックアップフォルダーに"
                                  "移せませんでした\r\n%2")
                       .arg(fileName(), folder),
                   kMainWindowCaption, MessageIcon::Warning));
    return true;
}

void FilesController::RememberLastFile() {
    settings_.lastFileName = fileName().isEmpty() ? kUntitledFileName : fileName();
    if (!settingsProblem_.isEmpty() || locations().settingsFile.isEmpty()) return;
    // A failure here is told by the close, which writes the settings again.
    (void)WriteSettingsFile(locations().settingsFile, settings_);
}

bool FilesController::ChooseFileName() {
    // Room for the year is made in a copy: the name itself stays as it is when
    // the dialog is cancelled.
    QString name = fileName();
    if (name.size() < 4) name += QString(4, QChar(0x3000));
    FileNameForm form(
        FileNameForm::Mode::Ordinary, dialogs_,
        [this](const QString& candidate) {
            return FileExists(AccountingFilePath(locations(), candidate));
        },
        system_.Today().year());
    form.companyName = name.left(name.size() - 4);
    if (Forms* forms = app_.forms()) forms->RunFileNameForm(form);
    if (!form.accepted()) return false;
    setFileName(form.FileName());
    Save();
    return true;
}

void FilesController::NewAccountingFile() {
    // A cancel at either dialog puts the books and the name back as they were.
    const Books previous = books();
    const QString previousName = fileName();
    const RecoveryOrigin previousOrigin = doc_.origin();

    BusinessTypeForm typeForm([this](BusinessType type) {
        return QFileInfo::exists(ChartDefinitionPath(app_.chartFolder(), type));
    });
    if (Forms* forms = app_.forms(); !typeForm.closed() && forms)
        forms->RunBusinessTypeForm(typeForm);
    if (typeForm.choice() == kNoBusinessType) return;
    Books typed = previous;
    typed.businessType = typeForm.choice();
    typed.nextYearFileName.clear();
    doc_.Apply(change::Replaced{std::move(typed)});

    setFileName(kUntitledFileName);
    // The new books own no file yet: a name already taken is another book's file.
    doc_.BeginUnsavedBooks();
    // The name is saved with the books still open; the new file's history starts
    // with its own empty journal below.
    doc_.setHistoryPaused(true);
    const bool named = ChooseFileName();
    doc_.setHistoryPaused(false);
    if (!named) {
        setFileName(previousName);
        doc_.Apply(change::Replaced{previous});
        doc_.RestoreOrigin(previousOrigin);
        return;
    }
    Books fresh = books();
    fresh.journal.Clear();
    app_.screens().ClearLedgerLines();
    doc_.ClearUndo();
    const ChartLoadResult chart =
        LoadChartDefinition(fresh.chart, fresh.businessType, app_.chartFolder());
    for (AccountSlot& slot : fresh.chart.accounts) slot.opening.clear();
    doc_.Apply(change::Replaced{std::move(fresh)});
    doc_.BeginBooks();
    (void)doc_.OpenHistory({});
    if (!chart.ok)
        dialogs_.ShowMessage({chart.error, MessageIcon::Critical, MessageButtons::Ok,
                              MessageAnswer::Ok, kMainWindowCaption});
    app_.entryPanel().RebuildAccountItems();
    app_.screens().ComputeTotals();
    Save();
}

void FilesController::ShowSystemError() {
    dialogs_.ShowMessage({kSystemError, MessageIcon::Critical, MessageButtons::Ok,
                          MessageAnswer::Ok, kMainWindowCaption});
}

void FilesController::ReportChartDefinition(const QString& name, BusinessType type,
                                            const QString& reason) {
    const QString chartFile = ChartDefinitionFileName(type);
    dialogs_.ShowMessage(
        Notice(QStringLiteral("%1 は%2の帳簿ですが、勘定科目定義ファイル %3 "
                              "がないか途中で終わっているため読み込めませんでした\r\n%4\r\n"
                              "%1 には手を加えていません。%3 をプログラムのフォルダーに戻してから"
                              "開き直してください")
                   .arg(name, BusinessTypeName(type), chartFile, reason),
               kMainWindowCaption, MessageIcon::Warning));
}

FilesController::ReadOutcome FilesController::ReadFile(const QString& name,
                                                       bool keepOpeningBalances) {
    ReadOptions options;
    options.keepOpeningBalances = keepOpeningBalances;
    options.chartFolder = app_.chartFolder();
    const QString path = AccountingFilePath(locations(), name);
    // Read into a copy: the chart in memory is where the opening balances are kept
    // from, and a read stopped by the chart definition changes nothing.
    Books read = books();
    read.journal.Clear();
    read.nextYearFileName.clear();
    const ReadResult result = ReadAccountingFile(path, read, options);
    if (result.failure == ReadFailure::ChartDefinition) {
        // Nothing was read and the file is sound: no recovery, no damaged copy, and
        // no save over it until it has been read whole.
        unreadFile_ = QFileInfo(path).canonicalFilePath();
        ReportChartDefinition(name, result.chartType, result.reason);
        return ReadOutcome::ChartDefinition;
    }
    // A template list read from the file replaces the one the selection was made
    // in: nothing the user chose is selected in it.
    if (read.templateNames != books().templateNames || read.templateTexts != books().templateTexts)
        app_.entryPanel().ForgetTemplateSelection();
    // The lists, the slot numbers and the period end follow whatever was read,
    // also when the read stopped early.
    read.chart.accounts[85].name = read.chart.Slot85NameFromCaption();
    doc_.Apply(change::Replaced{std::move(read)});
    app_.entryPanel().RebuildAccountItems();
    app_.screens().PeriodEndAtLastRow();
    if (!result.ok) {
        // Keep the damaged file aside before anything replaces or deletes it.
        damagedCopy_ = KeepDamagedCopy(locations(), name, QDateTime::currentDateTime());
        return ReadOutcome::Damaged;
    }
    unreadFile_.clear();
    // The open succeeds whatever happens to the backup; a refresh never replaces a
    // backup before its new copy is whole, so the earlier ones are still there.
    const BackupResult backup = RefreshBackup(locations(), name, QDateTime::currentDateTime());
    if (!backup.ok)
        dialogs_.ShowMessage(Notice(QStringLiteral("%1 のバックアップを作れませんでした\r\n%2\r\n"
                                                   "それまでのバックアップはそのまま残っています")
                                        .arg(name, backup.error),
                                    kMainWindowCaption, MessageIcon::Warning));
    return ReadOutcome::Read;
}

void FilesController::RecoverFromBackup(const QString& name, bool keepOpeningBalances) {
    // Without a copy of the damaged file aside, restoring would destroy what it
    // still holds: leave it in place as when there is no backup.
    if (!BackupExists(locations(), name) || damagedCopy_.isEmpty()) {
        dialogs_.ShowMessage(Notice(kDamaged + WhereDamagedCopyIs(damagedCopy_), kMainWindowCaption,
                                    MessageIcon::Warning));
        return;
    }
    dialogs_.ShowMessage(
        Notice(kDamaged + QStringLiteral("\r\n直近のバックアップファイルから読み込みます") +
                   WhereDamagedCopyIs(damagedCopy_),
               kMainWindowCaption, MessageIcon::Warning));
    const BackupResult restored = RestoreFromBackup(locations(), name);
    if (!restored.ok) {
        // The damaged file is still in place; reading it again would only fail
        // again. The partly read books stay on screen, as without a backup.
        dialogs_.ShowMessage(
            {name + QStringLiteral(" をバックアップから戻せませんでした\r\n") + restored.error,
             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
        return;
    }
    if (ReadFile(name, keepOpeningBalances) == ReadOutcome::Read)
        restoredFromBackup_ = true;
    else
        ShowSystemError();
}

bool FilesController::OpenAccountingFile(bool keepOpeningBalances) {
    if (!books().nextYearFileName.isEmpty()) {
        Books unlinked = books();
        unlinked.nextYearFileName.clear();
        doc_.Apply(change::Replaced{std::move(unlinked)});
    }
    restoredFromBackup_ = false;
    ReadOutcome outcome = ReadOutcome::Read;
    const QFileInfo file(AccountingFilePath(locations(), fileName()));
    if (!FileExists(file.filePath())) {
        // A folder, a pipe or a device of that name is not opened: the user is told
        // why, and the start goes on as without a file.
        if (file.exists())
            dialogs_.ShowMessage(
                Notice(fileName() + QStringLiteral(" を開けません\r\n") + NotRegularFileReason(),
                       kMainWindowCaption, MessageIcon::Warning));
        setFileName(kUntitledFileName);
        if (!FileExists(AccountingFilePath(locations(), fileName()))) {
            NewAccountingFile();
        } else if (outcome = ReadFile(fileName(), keepOpeningBalances);
                   outcome == ReadOutcome::Damaged) {
            ShowSystemError();
        }
    } else if (outcome = ReadFile(fileName(), keepOpeningBalances);
               outcome == ReadOutcome::Damaged) {
        RecoverFromBackup(fileName(), keepOpeningBalances);
    }
    if (outcome == ReadOutcome::ChartDefinition) {
        emit app_.changed();
        return false;
    }
    // The undo list and the history belong to the file now open.
    doc_.ClearUndo();
    const bool opened = FileExists(AccountingFilePath(locations(), fileName()));
    doc_.BeginBooks();
    if (opened) RememberLastFile();
    ReportHistoryProblem(doc_.OpenHistory(opened ? HistoryPath() : QString()));
    // What the backup took back reaches the history, which would list it as saved.
    if (std::exchange(restoredFromBackup_, false)) doc_.Apply(change::BackupRestored{});
    if (windowVisible_) app_.journalList().SelectLastRow();
    emit app_.changed();
    return true;
}

QStringList FilesController::DataFiles() const {
    if (locations().dataFolder.isEmpty()) return {};
    return QDir(locations().dataFolder).entryList(QDir::Files, QDir::Name);
}

void FilesController::ShowFilePanel() {
    filePanelVisible_ = true;
    emit app_.changed();
}

void FilesController::CloseFilePanel() {
    filePanelVisible_ = false;
    if (app_.screens().screen() == Screen::Journal) app_.RequestFocus(Field::Date);
    emit app_.changed();
}

void FilesController::OpenFromFilePanel(const QString& name) {
    if (!AskToSave()) {
        const QString title = QStringLiteral("開く");
        if (name.isEmpty()) {
            dialogs_.ShowMessage(Notice(QStringLiteral("ファイルが選択されていません"), title,
                                        MessageIcon::Warning));
        } else if (!FileExists(AccountingFilePath(locations(), name))) {
            dialogs_.ShowMessage(
                Notice(name + QStringLiteral(" は存在しません"), title, MessageIcon::Warning));
        } else {
            // Kept to be put back when the file cannot be read for want of its
            // chart definition: the books open before stay open then.
            const Books previousBooks = books();
            const QStringList previousLedger = app_.screens().ledgerLines();
            const QString previousName = fileName();
            const QString previousUnread = unreadFile_;
            const int previousState = doc_.modifiedState();
            // The changes of the books open so far were saved or given up.
            doc_.recovery().Discard();
            doc_.BeginLoading();
            app_.screens().ClearLedgerLines();
            setFileName(name);
            // Reading rebuilds the lists, and with them the ledger view.
            if (OpenAccountingFile(false)) {
                app_.screens().ComputeTotals();
                doc_.FinishLoading();
                OfferRecovery();
            } else {
                doc_.Apply(change::Replaced{previousBooks});
                app_.screens().RestoreLedgerLines(previousLedger);
                setFileName(previousName);
                unreadFile_ = previousUnread;
                doc_.RestoreModifiedState(previousState);
            }
        }
    }
    CloseFilePanel();
}

void FilesController::DeleteFromFilePanel(const QString& name) {
    const QString title = QStringLiteral("ファイル削除");
    if (name.isEmpty()) {
        dialogs_.ShowMessage(
            Notice(QStringLiteral("ファイルが選択されていません"), title, MessageIcon::Warning));
    } else if (dialogs_.ShowMessage(Notice(name + QStringLiteral(" を削除しますか？"), title,
                                           MessageIcon::Warning, MessageButtons::YesNo)) ==
               MessageAnswer::Yes) {
        const QString path = AccountingFilePath(locations(), name);
        QFile file(path);
        QString folder;
        if (path.isEmpty() || !file.remove())
            dialogs_.ShowMessage({name + QStringLiteral(" を削除できませんでした\r\n") +
                                      (path.isEmpty() ? QStringLiteral("ファイル名として使えません")
                                                      : file.errorString()),
                                  MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok,
                                  title});
        // The open books keep their history and settings: a save brings the file back.
        else if (name != fileName() &&
                 !SetCompanionFolderAside(locations(), name, QDateTime::currentDateTime(), &folder))
            dialogs_.ShowMessage(
                Notice(QStringLiteral("%1 の修正履歴などのフォルダーをバックアップフォルダーに"
                                      "移せませんでした\r\n%2")
                           .arg(name, folder),
                       title, MessageIcon::Warning));
    }
    CloseFilePanel();
}

QString FilesController::HistoryPath() const {
    if (locations().dataFolder.isEmpty() || fileName().isEmpty()) return {};
    // The folder is made here; when it cannot be, writing the file says so.
    CreateCompanionFolder(locations(), fileName());
    return CompanionFilePath(locations(), fileName(), CompanionFile::History);
}

void FilesController::ReportHistoryProblem(const QString& problem) {
    if (problem.isEmpty()) return;
    dialogs_.ShowMessage(Notice(problem, kMainWindowCaption, MessageIcon::Warning));
}

void FilesController::ReportCompanionFailure(const CompanionFailure& failure) {
    if (toldFailures_.contains(failure.Key())) return;
    toldFailures_.insert(failure.Key());
    dialogs_.ShowMessage(Notice(failure.Message(), kMainWindowCaption, MessageIcon::Warning));
}

}  // namespace tovmira
