#include "model/import_flow.h"

#include <QDir>

#include "import/import_file.h"
#include "import/import_job.h"
#include "model/app_state.h"

namespace tovmira {

namespace {

const QString kTitle = QStringLiteral("取り込み");
// Lines read between two looks at the window: small enough to keep it responsive.
constexpr qsizetype kLinesPerStep = 2000;

}  // namespace

ImportFlow::ImportFlow(AppState& state, ImportForms& forms) : state_(state), forms_(forms) {}

QString ImportFlow::SettingsPath() const {
    return ImportSettingsPath(state_.document().locations().settingsFolder);
}

bool ImportFlow::EditLayouts(const QString& layoutName) {
    const ImportSettingsRead read = ReadImportSettings(SettingsPath());
    // Layouts and rules that could not be read would be lost by saving the dialog's.
    if (!read.ok) {
        state_.dialogs().ShowMessage(Notice(
            QDir::toNativeSeparators(SettingsPath()) +
                QStringLiteral(" を読めません。直すまで明細は取り込めません\r\n") + read.error,
            kTitle, MessageIcon::Critical));
        return false;
    }
    const std::optional<ImportForms::LayoutChoice> choice =
        forms_.EditLayouts(read.settings, state_.entryPanel().accountLists().items,
                           layoutName.isEmpty() ? lastLayout_ : layoutName);
    if (!choice) return false;
    const Result written = WriteImportSettings(SettingsPath(), choice->settings);
    if (!written.ok) {
        state_.dialogs().ShowMessage(Notice(QDir::toNativeSeparators(SettingsPath()) +
                                                QStringLiteral(" を保存できませんでした\r\n") +
                                                written.error,
                                            kTitle, MessageIcon::Critical));
        return false;
    }
    lastLayout_ = choice->layoutName;
    return true;
}

std::optional<QByteArray> ImportFlow::ReadFile(const QString& path) {
    QByteArray bytes;
    if (const QString problem = ReadImportFile(path, bytes); !problem.isEmpty()) {
        state_.dialogs().ShowMessage(
            Notice(QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + problem, kTitle,
                   MessageIcon::Warning));
        return std::nullopt;
    }
    return bytes;
}

void ImportFlow::ImportJournalFile(const QString& path) {
    std::optional<QByteArray> bytes = ReadFile(path);
    if (!bytes) return;
    ImportJob job(std::move(*bytes),
                  ImportBooksOf(state_.books(), state_.entryPanel().accountLists().items,
                                state_.system().Today()));
    if (!RunSteps(job)) return;
    Preview(job, path);
}

void ImportFlow::ImportStatementFile(const QString& path) {
    // The layout is chosen (or made) for this statement before it is read.
    if (!EditLayouts()) return;
    const ImportSettings settings = ReadImportSettings(SettingsPath()).settings;
    const StatementLayout* layout = settings.Layout(lastLayout_);
    if (!layout) return;
    std::optional<QByteArray> bytes = ReadFile(path);
    if (!bytes) return;
    ImportJob job(std::move(*bytes),
                  ImportBooksOf(state_.books(), state_.entryPanel().accountLists().items,
                                state_.system().Today()),
                  *layout, settings.rules);
    if (!RunSteps(job)) return;
    Preview(job, path);
}

bool ImportFlow::RunSteps(ImportJob& job) {
    const std::unique_ptr<ImportProgress> progress = forms_.StartProgress();
    while (job.Step(kLinesPerStep)) {
        // Nothing of the books has changed yet: stopping leaves them as they were.
        if (progress && !progress->Advance(job.Percent())) return false;
    }
    return true;
}

void ImportFlow::Preview(ImportJob& job, const QString& path) {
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
    const std::optional<QList<QString>> rows = forms_.Preview(
        job, state_.entryPanel().accountLists().items, QDir::toNativeSeparators(path));
    if (!rows) return;
    const qsizetype imported = state_.journalList().ImportRows(*rows);
    if (imported > 0) state_.ShowNotice(QStringLiteral("%1 行を取り込みました").arg(imported));
}

}  // namespace tovmira
