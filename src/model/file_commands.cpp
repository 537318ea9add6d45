// The file commands: the save prompt, saving, new file, file name, open with its
// recovery from the backup, and the file panel.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <utility>

#include "books/chart_definition.h"
#include "forms/file_name_form.h"
#include "model/app_state.h"
#include "model/forms.h"
#include "platform/regular_file.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "storage/backups.h"
#include "storage/companion_files.h"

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

bool AppState::AskToSave() {
    if (modifiedState_ < kUnsaved) return false;
    if (fileName_.isEmpty()) fileName_ = kUntitledFileName;
    const MessageAnswer answer = dialogs_.ShowMessage(
        Notice(fileName_ + QStringLiteral("　を保存しますか？"), kMainWindowCaption,
               MessageIcon::Warning, MessageButtons::YesNoCancel));
    if (answer == MessageAnswer::Yes) {
        // A failed save keeps the program open with the books unsaved: the user
        // must not lose them by a close that goes on.
        return !Save();
    }
    return answer == MessageAnswer::Cancel;
}

bool AppState::Save() {
    if (fileName_.isEmpty()) fileName_ = kUntitledFileName;
    fileName_ = SafeFileName(fileName_);
    const QString path = AccountingFilePath(locations_, fileName_);
    WriteResult result;
    if (path.isEmpty()) {
        result.error = QStringLiteral("ファイル名として使えません");
    } else if (!unreadFile_.isEmpty() && QFileInfo(path).canonicalFilePath() == unreadFile_) {
        // The books in memory were not read from this file: writing them would
        // replace its journal with what little they hold.
        result.error = QStringLiteral(
            "このファイルは勘定科目定義ファイルがないため読み込めていません。"
            "上書きすると中身が失われるため保存しません");
    } else {
        result = WriteAccountingFile(path, books_);
    }
    if (!result.ok) {
        // Whatever was saved before, the books are not on disk now: the save prompt
        // stays armed.
        modifiedState_ = kUnsaved;
        dialogs_.ShowMessage(
            {fileName_ + QStringLiteral(" を保存できませんでした\r\n") + result.error,
             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
        emit changed();
        return false;
    }
    modifiedState_ = kSaved;
    recovery_.Discard();
    if (result.replacedCharacters > 0)
        dialogs_.ShowMessage(
            {QStringLiteral("ファイルに書けない文字 %1 文字を「？」として保存しました")
                 .arg(result.replacedCharacters),
             MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
    // What reached the file goes to its history; a failure there is told, but the
    // books are saved.
    ReportHistoryProblem(history_.Saved(HistoryPath(), books_.journal, Now()));
    emit changed();
    return true;
}

bool AppState::ChooseFileName() {
    // Room for the year is made in a copy: the name itself stays as it is when
    // the dialog is cancelled.
    QString name = fileName_;
    if (name.size() < 4) name += QString(4, QChar(0x3000));
    FileNameForm form(
        FileNameForm::Mode::Ordinary, dialogs_,
        [this](const QString& candidate) {
            return FileExists(AccountingFilePath(locations_, candidate));
        },
        system_.Today().year());
    form.companyName = name.left(name.size() - 4);
    if (forms_) forms_->RunFileNameForm(form);
    if (!form.accepted()) return false;
    fileName_ = form.FileName();
    Save();
    return true;
}

void AppState::NewAccountingFile() {
    // A cancel at either dialog puts all three back as they were.
    const BusinessType previousType = books_.businessType;
    const QString previousName = fileName_;
    const QString previousNextYear = std::exchange(books_.nextYearFileName, QString());

    BusinessTypeForm typeForm([this](BusinessType type) {
        return QFileInfo::exists(ChartDefinitionPath(chartFolder_, type));
    });
    if (!typeForm.closed() && forms_) forms_->RunBusinessTypeForm(typeForm);
    if (typeForm.choice() == kNoBusinessType) {
        books_.businessType = previousType;
        books_.nextYearFileName = previousNextYear;
        return;
    }
    books_.businessType = typeForm.choice();

    fileName_ = kUntitledFileName;
    // The name is saved with the books still open; the new file's history starts
    // with its own empty journal below.
    history_.setPaused(true);
    const bool named = ChooseFileName();
    history_.setPaused(false);
    if (!named) {
        fileName_ = previousName;
        books_.businessType = previousType;
        books_.nextYearFileName = previousNextYear;
        return;
    }
    books_.journal.Clear();
    ledgerLines_.clear();
    undo_.Clear();
    history_.Open({}, books_.journal, Now());
    const ChartLoadResult chart =
        LoadChartDefinition(books_.chart, books_.businessType, chartFolder_);
    if (!chart.ok)
        dialogs_.ShowMessage({chart.error, MessageIcon::Critical, MessageButtons::Ok,
                              MessageAnswer::Ok, kMainWindowCaption});
    for (AccountSlot& slot : books_.chart.accounts) slot.opening.clear();
    RebuildAccountItems();
    ComputeTotals();
    Save();
}

void AppState::ShowSystemError() {
    dialogs_.ShowMessage({kSystemError, MessageIcon::Critical, MessageButtons::Ok,
                          MessageAnswer::Ok, kMainWindowCaption});
}

void AppState::ReportChartDefinition(const QString& name, BusinessType type,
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

AppState::ReadOutcome AppState::ReadFile(const QString& name, bool keepOpeningBalances) {
    ReadOptions options;
    options.keepOpeningBalances = keepOpeningBalances;
    options.chartFolder = chartFolder_;
    const QString path = AccountingFilePath(locations_, name);
    const QStringList templateNames = books_.templateNames;
    const QStringList templateTexts = books_.templateTexts;
    const ReadResult result = ReadAccountingFile(path, books_, options);
    if (result.failure == ReadFailure::ChartDefinition) {
        // Nothing was read and the file is sound: no recovery, no damaged copy, and
        // no save over it until it has been read whole.
        unreadFile_ = QFileInfo(path).canonicalFilePath();
        ReportChartDefinition(name, result.chartType, result.reason);
        return ReadOutcome::ChartDefinition;
    }
    // A template list read from the file replaces the one the selection was made
    // in: nothing the user chose is selected in it.
    if (books_.templateNames != templateNames || books_.templateTexts != templateTexts)
        selectedTemplate_ = -1;
    // The lists, the slot numbers and the period end follow whatever was read,
    // also when the read stopped early.
    books_.chart.accounts[85].name = books_.chart.Slot85NameFromCaption();
    RebuildAccountItems();
    periodEnd_ = LastRowDateText(books_.journal);
    if (!result.ok) {
        // Keep the damaged file aside before anything replaces or deletes it.
        damagedCopy_ = KeepDamagedCopy(locations_, name, QDateTime::currentDateTime());
        return ReadOutcome::Damaged;
    }
    unreadFile_.clear();
    // The open succeeds whatever happens to the backup; a refresh never replaces a
    // backup before its new copy is whole, so the earlier ones are still there.
    const BackupResult backup = RefreshBackup(locations_, name, QDateTime::currentDateTime());
    if (!backup.ok)
        dialogs_.ShowMessage(Notice(QStringLiteral("%1 のバックアップを作れませんでした\r\n%2\r\n"
                                                   "それまでのバックアップはそのまま残っています")
                                        .arg(name, backup.error),
                                    kMainWindowCaption, MessageIcon::Warning));
    return ReadOutcome::Read;
}

void AppState::RecoverFromBackup(const QString& name, bool keepOpeningBalances) {
    // Without a copy of the damaged file aside, restoring would destroy what it
    // still holds: leave it in place as when there is no backup.
    if (!BackupExists(locations_, name) || damagedCopy_.isEmpty()) {
        dialogs_.ShowMessage(Notice(kDamaged + WhereDamagedCopyIs(damagedCopy_), kMainWindowCaption,
                                    MessageIcon::Warning));
        return;
    }
    dialogs_.ShowMessage(
        Notice(kDamaged + QStringLiteral("\r\n直近のバックアップファイルから読み込みます") +
                   WhereDamagedCopyIs(damagedCopy_),
               kMainWindowCaption, MessageIcon::Warning));
    const BackupResult restored = RestoreFromBackup(locations_, name);
    if (!restored.ok) {
        // The damaged file is still in place; reading it again would only fail
        // again. The partly read books stay on screen, as without a backup.
        dialogs_.ShowMessage(
            {name + QStringLiteral(" をバックアップから戻せませんでした\r\n") + restored.error,
             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
        return;
    }
    books_.journal.Clear();
    if (ReadFile(name, keepOpeningBalances) != ReadOutcome::Read) ShowSystemError();
}

bool AppState::OpenAccountingFile(bool keepOpeningBalances) {
    books_.nextYearFileName.clear();
    ReadOutcome outcome = ReadOutcome::Read;
    const QFileInfo file(AccountingFilePath(locations_, fileName_));
    if (!FileExists(file.filePath())) {
        // A folder, a pipe or a device of that name is not opened: the user is told
        // why, and the start goes on as without a file.
        if (file.exists())
            dialogs_.ShowMessage(
                Notice(fileName_ + QStringLiteral(" を開けません\r\n") + NotRegularFileReason(),
                       kMainWindowCaption, MessageIcon::Warning));
        fileName_ = kUntitledFileName;
        if (!FileExists(AccountingFilePath(locations_, fileName_))) {
            NewAccountingFile();
        } else if (outcome = ReadFile(fileName_, keepOpeningBalances);
                   outcome == ReadOutcome::Damaged) {
            ShowSystemError();
        }
    } else if (outcome = ReadFile(fileName_, keepOpeningBalances);
               outcome == ReadOutcome::Damaged) {
        RecoverFromBackup(fileName_, keepOpeningBalances);
    }
    if (outcome == ReadOutcome::ChartDefinition) {
        emit changed();
        return false;
    }
    // The undo list and the history belong to the file now open.
    undo_.Clear();
    const bool opened = FileExists(AccountingFilePath(locations_, fileName_));
    ReportHistoryProblem(history_.Open(opened ? HistoryPath() : QString(), books_.journal, Now()));
    if (windowVisible_) SelectRow(books_.journal.Count() - 1);
    emit changed();
    return true;
}

QStringList AppState::DataFiles() const {
    if (locations_.dataFolder.isEmpty()) return {};
    return QDir(locations_.dataFolder).entryList(QDir::Files, QDir::Name);
}

void AppState::ShowFilePanel() {
    filePanelVisible_ = true;
    emit changed();
}

void AppState::CloseFilePanel() {
    filePanelVisible_ = false;
    if (screen_ == Screen::Journal) RequestFocus(Field::Date);
    emit changed();
}

void AppState::OpenFromFilePanel(const QString& name) {
    if (!AskToSave()) {
        const QString title = QStringLiteral("開く");
        if (name.isEmpty()) {
            dialogs_.ShowMessage(Notice(QStringLiteral("ファイルが選択されていません"), title,
                                        MessageIcon::Warning));
        } else if (!FileExists(AccountingFilePath(locations_, name))) {
            dialogs_.ShowMessage(
                Notice(name + QStringLiteral(" は存在しません"), title, MessageIcon::Warning));
        } else {
            // Kept to be put back when the file cannot be read for want of its
            // chart definition: the books open before stay open then.
            const Books previousBooks = books_;
            const QStringList previousLedger = ledgerLines_;
            const QString previousName = fileName_;
            const QString previousUnread = unreadFile_;
            const int previousState = modifiedState_;
            // The changes of the books open so far were saved or given up.
            recovery_.Discard();
            modifiedState_ = kLoading;
            books_.journal.Clear();
            ledgerLines_.clear();
            fileName_ = name;
            // Reading rebuilds the lists, and with them the ledger view.
            if (OpenAccountingFile(false)) {
                ComputeTotals();
                modifiedState_ = kSaved;
                OfferRecovery();
            } else {
                books_ = previousBooks;
                ledgerLines_ = previousLedger;
                fileName_ = previousName;
                unreadFile_ = previousUnread;
                modifiedState_ = previousState;
            }
        }
    }
    CloseFilePanel();
}

void AppState::DeleteFromFilePanel(const QString& name) {
    const QString title = QStringLiteral("ファイル削除");
    if (name.isEmpty()) {
        dialogs_.ShowMessage(
            Notice(QStringLiteral("ファイルが選択されていません"), title, MessageIcon::Warning));
    } else if (dialogs_.ShowMessage(Notice(name + QStringLiteral(" を削除しますか？"), title,
                                           MessageIcon::Warning, MessageButtons::YesNo)) ==
               MessageAnswer::Yes) {
        const QString path = AccountingFilePath(locations_, name);
        QFile file(path);
        QString folder;
        if (path.isEmpty() || !file.remove())
            dialogs_.ShowMessage({name + QStringLiteral(" を削除できませんでした\r\n") +
                                      (path.isEmpty() ? QStringLiteral("ファイル名として使えません")
                                                      : file.errorString()),
                                  MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok,
                                  title});
        // The open books keep their history and settings: a save brings the file back.
        else if (name != fileName_ &&
                 !SetCompanionFolderAside(locations_, name, QDateTime::currentDateTime(), &folder))
            dialogs_.ShowMessage(
                Notice(QStringLiteral("%1 の修正履歴などのフォルダーをバックアップフォルダーに"
                                      "移せませんでした\r\n%2")
                           .arg(name, folder),
                       title, MessageIcon::Warning));
    }
    CloseFilePanel();
}

}  // namespace tovmira
