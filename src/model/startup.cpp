// The start sequence, the first activation and the close request.
#include <QDir>

#include "model/app_state.h"
#include "storage/window_geometry_file.h"

namespace tovmira {

void FilesController::Start(bool commandLineArguments) {
    startedWithArguments_ = commandLineArguments;
    app_.screens().StartOnJournal();
    app_.entryPanel().ClearTaxCategory();
    app_.entryPanel().RebuildAccountItems();
    CreateDataFolders(locations());
    settings_ = Settings();
    if (ReadSettingsFile(locations().settingsFile, settings_)) {
        doc_.BeginLoading();
        ReadWindowGeometryFile(WindowGeometryPath(locations().settingsFile), settings_);
    }
    setFileName(settings_.lastFileName);
    OpenAccountingFile(false);
    app_.entryPanel().StartDay();
    firstActivation_ = true;
    doc_.FinishLoading();
    OfferRecovery();
    OfferOtherRecoveryCopies();
    emit app_.changed();
}

void FilesController::Activate(bool minimised) {
    if (minimised || !firstActivation_) return;
    if (!books().journal.IsEmpty()) app_.journalList().SelectLastRow();
    firstActivation_ = false;
}

bool FilesController::RequestClose(std::optional<Settings> placement) {
    if (AskToSave()) return false;
    doc_.recovery().Discard();
    // Changes saved with the books that their history could not take yet wait on
    // disk for the next save; the user learns that they are not lost.
    const QString pendingPath = PendingHistoryPath(doc_.history().path());
    if (const qsizetype waiting = PendingHistoryCount(pendingPath); waiting > 0)
        dialogs_.ShowMessage(Notice(
            QStringLiteral("修正履歴にまだ書き込めていない変更が %1 件あります\r\n%2 に控えてあり、"
                           "次にこの帳簿を保存するときに修正履歴に書き込みます")
                .arg(waiting)
                .arg(QDir::toNativeSeparators(pendingPath)),
            kMainWindowCaption, MessageIcon::Information));
    if (const qsizetype lost = doc_.history().unwrittenCount(); lost > 0)
        dialogs_.ShowMessage(
            Notice(QStringLiteral("保存した変更 %1 件を修正履歴に書き込めないまま終了します\r\n"
                                  "帳簿には保存されていますが、この変更は修正履歴に残りません")
                       .arg(lost),
                   kMainWindowCaption, MessageIcon::Warning));
    if (!startedWithArguments_ && placement) {
        settings_.windowState = placement->windowState;
        settings_.width = placement->width;
        settings_.height = placement->height;
        settings_.left = placement->left;
        settings_.top = placement->top;
        settings_.windowGeometry = placement->windowGeometry;
    }
    settings_.lastFileName = fileName().isEmpty() ? kUntitledFileName : fileName();
    if (!settingsProblem_.isEmpty()) return true;
    // The books are already dealt with: a settings file that cannot be written
    // costs only the placement and the last file's name, so the close goes on,
    // but the user learns that they are not remembered.
    const WriteResult written = WriteSettingsFile(locations().settingsFile, settings_);
    if (!written.ok) {
        dialogs_.ShowMessage(
            Notice(QStringLiteral("設定ファイル %1 を保存できませんでした\r\n%2\r\n\r\n"
                                  "ウィンドウの位置と開いていたファイルは記憶されません")
                       .arg(QDir::toNativeSeparators(locations().settingsFile), written.error),
                   kMainWindowCaption, MessageIcon::Warning));
        return true;
    }
    // The geometry goes with the placement just written, and only with it. Without
    // it the window comes back where the settings file places it, at the size the
    // window manager makes of that.
    const QString geometryPath = WindowGeometryPath(locations().settingsFile);
    const WriteResult geometry = WriteWindowGeometryFile(geometryPath, settings_);
    if (!geometry.ok)
        dialogs_.ShowMessage(
            Notice(QStringLiteral("ウィンドウの大きさの記録 %1 を保存できませんでした\r\n%2\r\n\r\n"
                                  "次はウィンドウを設定ファイルの位置と大きさで開きます")
                       .arg(QDir::toNativeSeparators(geometryPath), geometry.error),
                   kMainWindowCaption, MessageIcon::Warning));
    return true;
}

void FilesController::ReportHandoffProblem(const QString& reason) {
    dialogs_.ShowMessage(
        Notice(QStringLiteral("ほかのプログラムから記帳を受け取れません\r\n%1\r\n\r\n"
                              "ここでの記帳はふだんどおり行えます")
                   .arg(reason),
               kMainWindowCaption, MessageIcon::Warning));
}

void FilesController::ReportSettingsProblem() {
    if (settingsProblem_.isEmpty()) return;
    dialogs_.ShowMessage(
        Notice(QStringLiteral("設定フォルダ %1 を使えません\r\n%2\r\n\r\n"
                              "設定を記憶せずに起動します")
                   .arg(QDir::toNativeSeparators(locations().settingsFolder), settingsProblem_),
               kMainWindowCaption, MessageIcon::Warning));
}

}  // namespace tovmira
