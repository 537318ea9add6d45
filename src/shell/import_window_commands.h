#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace tovmira {

class AppState;
class ImportJob;
class ImportPreviewDialog;

// The window's imports: the journal CSV that the export writes, and bank and card
// statements through a remembered layout. The file is read and checked a piece at
// a time while a progress box can stop it; then the preview shows every line, and
// only its acceptance changes the books, in one step.
class ImportWindowCommands : public QObject {
    Q_OBJECT

public:
    ImportWindowCommands(AppState& state, QWidget* window);

    // Asks for the file, then imports it.
    void ImportJournalCsv();
    void ImportStatement();
    // The layouts and rules alone; true when they were saved.
    bool EditLayouts(const QString& layoutName = {});

    // The same for a file already chosen.
    void ImportJournalFile(const QString& path);
    void ImportStatementFile(const QString& path);

    // Lets a test answer the preview instead of the user: called with the preview
    // in place of showing it modally.
    void setPreviewRunner(std::function<int(ImportPreviewDialog&)> runner) {
        previewRunner_ = std::move(runner);
    }

private:
    // Reads the whole job with a progress box; false when the user stopped it.
    bool RunWithProgress(ImportJob& job);
    void Preview(ImportJob& job, const QString& path);
    QString SettingsPath() const;
    QString ChooseFile(const QString& title);

    AppState& state_;
    QWidget* window_;
    QString lastLayout_;
    QString lastFolder_;
    std::function<int(ImportPreviewDialog&)> previewRunner_;
};

}  // namespace tovmira
