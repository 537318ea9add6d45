#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "import/import_settings.h"

namespace tovmira {

class AppState;
class ImportJob;

// The reading under way, shown while it lasts.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // The share read so far (0-100); false when the user has stopped the reading.
    virtual bool Advance(int percent) = 0;
};

// The forms an import shows: the window gives them their widgets.
class ImportForms {
public:
    struct LayoutChoice {
        ImportSettings settings;
        QString layoutName;
    };

    virtual ~ImportForms() = default;
    // The statement layouts and rules edited from `settings`, with `layoutName`
    // chosen at first; none when the form was cancelled.
    virtual std::optional<LayoutChoice> EditLayouts(const ImportSettings& settings,
                                                    const QStringList& accountItems,
                                                    const QString& layoutName) = 0;
    // Shown from now until the returned object goes.
    virtual std::unique_ptr<ImportProgress> StartProgress() = 0;
    // Every line of the read file, to be accepted or declined; the rows chosen,
    // none when declined.
    virtual std::optional<QList<QString>> Preview(ImportJob& job, const QStringList& accountItems,
                                                  const QString& shownPath) = 0;
};

// The imports: the journal CSV that the export writes, and bank and card
// statements through a remembered layout. The file is read and checked a piece at
// a time while the progress can stop it; then the preview shows every line, and
// only its acceptance changes the books, in one step.
class ImportFlow {
public:
    ImportFlow(AppState& state, ImportForms& forms);

    // The layouts and rules alone; true when they were saved.
    bool EditLayouts(const QString& layoutName = {});
    void ImportJournalFile(const QString& path);
    // Asks for the layout first, then reads the statement by it.
    void ImportStatementFile(const QString& path);

private:
    // Reads the whole job; false when the user stopped it.
    bool RunSteps(ImportJob& job);
    void Preview(ImportJob& job, const QString& path);
    std::optional<QByteArray> ReadFile(const QString& path);
    QString SettingsPath() const;

    AppState& state_;
    ImportForms& forms_;
    QString lastLayout_;
};

}  // namespace tovmira
