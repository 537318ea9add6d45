#include "shell/desktop_application.h"

#include <cstdio>

#include "platform/data_folder.h"
#include "program_version.h"
#include "shell/range_search_window.h"
#include "shell/window_layout.h"
#include "storage/program_options.h"

namespace tovmira {

DesktopApplication::DesktopApplication(const FolderInputs& folders)
    : locations_(ResolveLocations(folders)),
      state_(dialogs_, system_, ProgramDataFolder(locations_.programFolder)),
      commands_(state_, dialogs_, urls_, processes_,
                {locations_.programFolder, ProgramDataFolder(locations_.programFolder),
                 OptionsFilePath(locations_.settingsFolder)}),
      yearEnd_(state_, processes_),
      receiver_(state_, yearEnd_),
      window_(std::make_unique<MainWindow>(
          state_, commands_, layout::VersionLabelText(kProgramMajorVersion, kProgramMinorVersion))),
      printer_([this](const QString& suggested) { return AskPdfPath(window_.get(), suggested); },
               PdfFolder(locations_.settingsFolder, folders)),
      outputForms_(window_.get()),
      output_(state_, printer_, documents_, outputForms_, folders) {
    state_.document().setLocations(locations_);
    state_.setForms(&forms_);
    window_->setYearEnd(&yearEnd_);
    window_->setOutputCommands(&output_);
    InstallRangeSearch(*window_, state_);

    // The carry-forward reads and writes whole files: the pointer over the main
    // window says so, while its questions and the name dialog keep theirs.
    yearEnd_.setBusyHandler([this](bool busy) {
        if (busy)
            window_->setCursor(Qt::WaitCursor);
        else
            window_->unsetCursor();
    });

    // The statements of the year the carry-forward closed, when no companion
    // statement program takes them.
    yearEnd_.setStatementsOpener([this](const Books& books, const QString& fileName) {
        output_.ShowStatementsOf(books, fileName);
    });

    // The window's own keys, and entries other programs hand over.
    window_->setKeyHandler([this](int key, Qt::KeyboardModifiers modifiers) {
        return receiver_.KeyPressed(key, modifiers);
    });
    QObject::connect(&receiver_, &HandoffReceiver::focusRequested, window_.get(),
                     &MainWindow::ApplyFocus, Qt::QueuedConnection);
    QObject::connect(&receiver_, &HandoffReceiver::restoreWindowRequested, window_.get(),
                     &MainWindow::RestoreCentred);
    QObject::connect(&receiver_, &HandoffReceiver::raiseWindowRequested, window_.get(),
                     &MainWindow::BringToFront);
    QObject::connect(&listener_, &HandoffListener::signalReceived, &receiver_,
                     &HandoffReceiver::ReceiveSignal);
    // An entry that arrives while a message of the work of leaving a field is up
    // waits until that work, and the action that caused it, are done.
    QObject::connect(&state_, &AppState::fieldEditFinishing, &listener_, &HandoffListener::setHeld);
}

DesktopApplication::~DesktopApplication() {
    // Nothing more may arrive while the window goes.
    listener_.Close();
}

void DesktopApplication::Start(bool commandLineArguments) {
    // Unsaved books are kept in a recovery copy from the start on, restored ones too.
    state_.document().recovery().Start(RecoveryKeeper::IntervalFromEnvironment());
    state_.files().Start(commandLineArguments);
    if (commandLineArguments)
        window_->show();
    else
        window_->ApplyPlacement(state_.files().settings());
    state_.files().setWindowVisible(true);
    window_->activateWindow();
    // The user can type the first entry's date at once.
    if (state_.screens().screen() == Screen::Journal) window_->ApplyFocus(Field::Date);
    // Entries are taken only once the start is over: the start may still be in the
    // new-file dialogs, and an entry then would land in books still loading.
    const bool listening = listener_.Listen();
    if (!listening)
        std::fprintf(stderr, "tovmira: entries cannot be handed over: %s\n",
                     qUtf8Printable(listener_.errorString()));
    // With the window up: the settings folder that cannot be used, and the channel.
    state_.files().ReportSettingsProblem();
    if (!listening) state_.files().ReportHandoffProblem(listener_.errorString());
}

}  // namespace tovmira
