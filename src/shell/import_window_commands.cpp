#include "shell/import_window_commands.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

#include "import/import_job.h"
#include "shell/import_layout_dialog.h"
#include "shell/import_preview_dialog.h"

namespace tovmira {

namespace {

const QString kTitle = QStringLiteral("取り込み");

// The progress box of the reading: it shows itself when the reading takes long.
class ProgressBox : public ImportProgress {
public:
    explicit ProgressBox(QWidget* window)
        : box_(QStringLiteral("ファイルを読み込んで確かめています…"), QStringLiteral("中止"), 0,
               100, window) {
        box_.setObjectName(QStringLiteral("ImportProgress"));
        box_.setWindowTitle(kTitle);
        box_.setWindowModality(Qt::WindowModal);
        box_.setMinimumDuration(300);
        box_.setAutoClose(false);
        box_.setAutoReset(false);
    }
    bool Advance(int percent) override {
        box_.setValue(percent);
        QApplication::processEvents();
        return !box_.wasCanceled();
    }

private:
    QProgressDialog box_;
};

}  // namespace

ImportWindowCommands::ImportWindowCommands(AppState& state, QWidget* window)
    : QObject(window), window_(window), flow_(state, *this) {}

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

std::optional<ImportForms::LayoutChoice> ImportWindowCommands::EditLayouts(
    const ImportSettings& settings, const QStringList& accountItems, const QString& layoutName) {
    ImportLayoutDialog dialog(settings, accountItems, layoutName, window_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return LayoutChoice{dialog.Settings(), dialog.Layout().name};
}

std::unique_ptr<ImportProgress> ImportWindowCommands::StartProgress() {
    return std::make_unique<ProgressBox>(window_);
}

std::optional<QList<QString>> ImportWindowCommands::Preview(ImportJob& job,
                                                            const QStringList& accountItems,
                                                            const QString& shownPath) {
    ImportPreviewDialog preview(job, accountItems, shownPath, window_);
    const int answer = previewRunner_ ? previewRunner_(preview) : preview.exec();
    if (answer != QDialog::Accepted) return std::nullopt;
    return preview.Rows();
}

}  // namespace tovmira
