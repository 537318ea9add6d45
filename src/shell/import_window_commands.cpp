#include "shell/import_window_commands.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

#include "import/import_file.h"
#include "import/import_job.h"
#include "import/import_settings.h"
#include "model/app_state.h"
#include "shell/import_layout_dialog.h"
#include "shell/import_preview_dialog.h"

namespace tovmira {

namespace {

const QString kTitle = QStringLiteral("取り込み");
// Lines read between two looks at the window: small enough to keep it responsive.
constexpr qsizetype kLinesPerStep = 2000;

}  // namespace

ImportWindowCommands::ImportWindowCommands(AppState& state, QWidget* window)
    : QObject(window), state_(state), window_(window) {}

QString ImportWindowCommands::SettingsPath() const {
    return ImportSettingsPath(state_.locations().settingsFolder);
}

QString ImportWindowCommands::ChooseFile(const QString& title) {
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    const QString path = QFileDialog::getOpenFileName(
        window_, title, folder,
        QStringLiteral("CSVファイル (*.csv *.CSV *.txt);;すべてのファイル (*)"));
    if (!path.isEmpty()) lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

void ImportWindowCommands::ImportJournalCsv() {
    const QString path = ChooseFile(QStringLiteral("取り込む仕訳帳CSVファイル"));
    if (!path.isEmpty()) ImportJournalFile(path);
}

void ImportWindowCommands::ImportStatement() {
    const QString path = ChooseFile(QStringLiteral("取り込む銀行・カードの明細ファイル"));
    if (!path.isEmpty()) ImportStatementFile(path);
}

bool ImportWindowCommands::EditLayouts(const QString& layoutName) {
    ImportSettingsRead read = ReadImportSettings(SettingsPath());
    // Layouts and rules that could not be read would be lost by saving the dialog's.
    if (!read.error.isEmpty()) {
        state_.dialogs().ShowMessage(Notice(
            QDir::toNativeSeparators(SettingsPath()) +
                QStringLiteral(" を読めません。直すまで明細は取り込めません\r\n") + read.error,
            kTitle, MessageIcon::Critical));
        return false;
    }
    ImportLayoutDialog dialog(std::move(read.settings), state_.accountLists().items,
                              layoutName.isEmpty() ? lastLayout_ : layoutName, window_);
    if (dialog.exec() != QDialog::Accepted) return false;
    const ImportSettingsWrite written = WriteImportSettings(SettingsPath(), dialog.Settings());
    if (!written.ok) {
        state_.dialogs().ShowMessage(Notice(QDir::toNativeSeparators(SettingsPath()) +
                                                QStringLiteral(" を保存できませんでした\r\n") +
                                                written.error,
                                            kTitle, MessageIcon::Critical));
        return false;
    }
    lastLayout_ = dialog.Layout().name;
    return true;
}

void ImportWindowCommands::ImportJournalFile(const QString& path) {
    QByteArray bytes;
    if (const QString problem = ReadImportFile(path, bytes); !problem.isEmpty()) {
        state_.dialogs().ShowMessage(
            Notice(QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + problem, kTitle,
                   MessageIcon::Warning));
        return;
    }
    ImportJob job(std::move(bytes), ImportBooksOf(state_.books(), state_.accountLists().items,
                                                  state_.system().Today()));
    if (!RunWithProgress(job)) return;
    Preview(job, path);
}

void ImportWindowCommands::ImportStatementFile(const QString& path) {
    // The layout is chosen (or made) for this statement before it is read.
    if (!EditLayouts()) return;
    const ImportSettings settings = ReadImportSettings(SettingsPath()).settings;
    const StatementLayout* layout = settings.Layout(lastLayout_);
    if (!layout) return;
    QByteArray bytes;
    if (const QString problem = ReadImportFile(path, bytes); !problem.isEmpty()) {
        state_.dialogs().ShowMessage(
            Notice(QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + problem, kTitle,
                   MessageIcon::Warning));
        return;
    }
    ImportJob job(
        std::move(bytes),
        ImportBooksOf(state_.books(), state_.accountLists().items, state_.system().Today()),
        *layout, settings.rules);
    if (!RunWithProgress(job)) return;
    Preview(job, path);
}

bool ImportWindowCommands::RunWithProgress(ImportJob& job) {
    QProgressDialog progress(QStringLiteral("ファイルを読み込んで確かめています…"),
                             QStringLiteral("中止"), 0, 100, window_);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(kTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    while (job.Step(kLinesPerStep)) {
        progress.setValue(job.Percent());
        QApplication::processEvents();
        // Nothing of the books has changed yet: stopping leaves them as they were.
        if (progress.wasCanceled()) return false;
    }
    return true;
}

void ImportWindowCommands::Preview(ImportJob& job, const QString& path) {
    if (!job.FileProblem().isEmpty()) {
        state_.dialogs().ShowMessage(
            Notice(QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + job.FileProblem(),
                   kTitle, MessageIcon::Warning));
        return;
    }
    if (job.Lines().isEmpty()) {
        state_.dialogs().ShowMessage(
            Notice(QStringLiteral("取り込む行がありません"), kTitle, MessageIcon::Information));
        return;
    }
    ImportPreviewDialog preview(job, state_.accountLists().items, QDir::toNativeSeparators(path),
                                window_);
    const int answer = previewRunner_ ? previewRunner_(preview) : preview.exec();
    if (answer != QDialog::Accepted) return;
    const qsizetype imported = state_.ImportRows(preview.Rows());
    if (imported > 0) state_.ShowNotice(QStringLiteral("%1 行を取り込みました").arg(imported));
}

}  // namespace tovmira
