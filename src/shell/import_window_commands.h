#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "model/import_flow.h"

namespace tovmira {

class AppState;
class ImportJob;
class ImportPreviewDialog;

// The window's imports (ImportFlow): the file dialog, and the widgets of the
// import's forms, the progress box among them.
class ImportWindowCommands : public QObject, private ImportForms {
    Q_OBJECT

public:
    ImportWindowCommands(AppState& state, QWidget* window);

    // Asks for the file, then imports it.
    void ImportJournalCsv();
    void ImportStatement();
    // The layouts and rules alone; true when they were saved.
    bool EditLayouts(const QString& layoutName = {}) { return flow_.EditLayouts(layoutName); }

    // The same for a file already chosen.
    void ImportJournalFile(const QString& path) { flow_.ImportJournalFile(path); }
    void ImportStatementFile(const QString& path) { flow_.ImportStatementFile(path); }

    // Lets a test answer the preview instead of the user: called with the preview
    // in place of showing it modally.
    void setPreviewRunner(std::function<int(ImportPreviewDialog&)> runner) {
        previewRunner_ = std::move(runner);
    }

private:
    std::optional<LayoutChoice> EditLayouts(const ImportSettings& settings,
                                            const QStringList& accountItems,
                                            const QString& layoutName) override;
    std::unique_ptr<ImportProgress> StartProgress() override;
    std::optional<QList<QString>> Preview(ImportJob& job, const QStringList& accountItems,
                                          const QString& shownPath) override;
    QString ChooseFile(const QString& title);

    QWidget* window_;
    ImportFlow flow_;
    QString lastFolder_;
    std::function<int(ImportPreviewDialog&)> previewRunner_;
};

}  // namespace tovmira
