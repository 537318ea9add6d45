#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "books/books.h"
#include "storage/locations.h"
#include "storage/recovery_copy.h"
#include "storage/settings_file.h"

namespace tovmira {

class AppState;
class BooksDocument;
class Dialogs;
class SystemServices;
struct CompanionFailure;

// Files and the start: the save prompt, saving, new books, the file name, opening
// with the recovery of a damaged file, the file panel, the recovery copies, the
// start sequence, the close and the settings.
class FilesController {
public:
    FilesController(AppState& app, BooksDocument& doc, Dialogs& dialogs, SystemServices& system);

    // The save prompt; true when the user cancelled.
    bool AskToSave();
    // Writes the books under the file name (made safe first); a failure is told to
    // the user and leaves the books and their unsaved state as they were.
    bool Save();
    void NewAccountingFile();
    // The file-name dialog; true when a name was accepted (the books are then saved
    // under it).
    bool ChooseFileName();
    // Opens the file named by the file name, with the recovery of a damaged file.
    // False when the chart-definition file of the file's business type is missing
    // or short: that was told to the user, the file is left untouched and the books
    // in memory are as before the call.
    bool OpenAccountingFile(bool keepOpeningBalances);

    // The file panel: the files of the data folder, and its three buttons. An empty
    // name stands for no selection.
    QStringList DataFiles() const;
    bool filePanelVisible() const { return filePanelVisible_; }
    void ShowFilePanel();
    void OpenFromFilePanel(const QString& name);
    void DeleteFromFilePanel(const QString& name);
    void CloseFilePanel();

    // A recovery copy left by a crash, newer than the open file: asks whether to
    // restore it (the books then hold its changes, unsaved) or to keep it aside in
    // the backup folder. A copy that cannot be read is told and kept aside.
    void OfferRecovery();
    // At the start, after the books open: the copies of other books that may hold
    // work their data files lack, each offered in turn (restoring one opens its
    // books). Skipped while the open books have unsaved changes: they then wait
    // for the next start.
    void OfferOtherRecoveryCopies();

    // --- start and close -----------------------------------------------------------------
    // The start sequence after the locations are known: folders, settings, the last
    // file (or the new-file flow), today's date; ends with the books saved state.
    void Start(bool commandLineArguments);
    // Whether the main window is shown (opening then selects the last row).
    void setWindowVisible(bool visible) { windowVisible_ = visible; }
    // The first activation of the window selects the last row.
    void Activate(bool minimised);
    // The close request: false when the user cancelled the save prompt. Otherwise
    // the settings are written (with the placement given, unless started with an
    // argument or minimised); a failed write is told and the close goes on.
    bool RequestClose(std::optional<Settings> placement);
    const Settings& settings() const { return settings_; }
    // The list line spacing (1 with spacing, 0 without), written with the settings
    // at exit.
    void setListLineSpacing(int spacing) { settings_.listLineSpacing = spacing; }
    // Why the settings folder cannot be used, in words (empty when it can). The
    // program then runs without remembering its settings: nothing is written to
    // the folder at the close, and ReportSettingsProblem tells the user once.
    void setSettingsProblem(const QString& reason) { settingsProblem_ = reason; }
    const QString& settingsProblem() const { return settingsProblem_; }
    void ReportSettingsProblem();
    // Tells the user that entries handed over by other programs cannot arrive, and
    // why; the program runs on without them.
    void ReportHandoffProblem(const QString& reason);
    // Writing the history failed (in words; nothing when empty).
    void ReportHistoryProblem(const QString& problem);
    // A companion file that could not be kept: told once per file, books and reason.
    void ReportCompanionFailure(const CompanionFailure& failure);

private:
    const Books& books() const;
    const QString& fileName() const;
    void setFileName(const QString& name);
    const Locations& locations() const;
    // The history file of the open books; empty without a data folder.
    QString HistoryPath() const;
    // The books' name is what the next start opens, also after a crash.
    void RememberLastFile();
    // Before a save replaces a data file that holds other books: keeps it as a
    // backup generation and sets its companion files aside. False (after telling
    // why) when it could not be kept; the save must not go on then.
    bool KeepFileBeingReplaced(const QString& path);
    std::optional<Books> ReadOfferedCopy(const QString& name, const FoundRecoveryCopy& found);
    // The restore question; a "no" sets the copy aside.
    bool AskToRestoreCopy(const QString& name, const FoundRecoveryCopy& found);
    void RestoreCopy(Books recovered, const FoundRecoveryCopy& found);

    enum class ReadOutcome { Read, Damaged, ChartDefinition };
    ReadOutcome ReadFile(const QString& name, bool keepOpeningBalances);
    void ReportChartDefinition(const QString& name, BusinessType type, const QString& reason);
    void RecoverFromBackup(const QString& name, bool keepOpeningBalances);
    void ShowSystemError();

    AppState& app_;
    BooksDocument& doc_;
    Dialogs& dialogs_;
    SystemServices& system_;

    Settings settings_;
    bool windowVisible_ = false;
    bool filePanelVisible_ = false;
    bool firstActivation_ = false;
    bool startedWithArguments_ = false;
    // Where the last file found damaged was kept aside; empty when no copy was made.
    QString damagedCopy_;
    // The file (canonical path) whose read was stopped by a missing or short chart
    // definition: the books in memory are not its books, so no save may replace it.
    QString unreadFile_;
    QString settingsProblem_;
    // The damaged file was replaced by its backup during the open in progress.
    bool restoredFromBackup_ = false;
    // The companion-file failures told so far (CompanionFailure::Key).
    QSet<QString> toldFailures_;
};

}  // namespace tovmira
