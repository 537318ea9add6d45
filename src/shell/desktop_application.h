#pragma once

#include <memory>

#include "model/app_state.h"
#include "model/handoff.h"
#include "model/output_commands.h"
#include "model/year_end.h"
#include "platform/folders.h"
#include "platform/handoff_channel.h"
#include "platform/process_launcher.h"
#include "shell/main_window.h"
#include "shell/qt_dialogs.h"
#include "shell/qt_forms.h"
#include "shell/qt_system_services.h"
#include "shell/qt_url_opener.h"
#include "shell/reports/qt_output_forms.h"
#include "shell/reports/qt_printer.h"
#include "shell/toolbar_commands.h"
#include "storage/locations.h"

namespace tovmira {

// The whole desktop program put together: the model with the window over it, the
// year-end and output commands behind its buttons, the receiver of handed-over
// entries and the channel they come through. main() makes one; the tests make one
// over folders of their own and drive it as a user would.
class DesktopApplication {
public:
    explicit DesktopApplication(const FolderInputs& folders = {});
    ~DesktopApplication();

    const Locations& locations() const { return locations_; }
    AppState& state() { return state_; }
    MainWindow& window() { return *window_; }
    HandoffListener& listener() { return listener_; }

    // The start sequence, then the window on screen and the channel open. With
    // command-line arguments the window keeps the placement it is first shown
    // with instead of the remembered one.
    void Start(bool commandLineArguments);

private:
    Locations locations_;
    QtDialogs dialogs_;
    QtSystemServices system_;
    QtForms forms_;
    AppState state_;
    QtUrlOpener urls_;
    DetachedProcessLauncher processes_;
    ToolbarCommands commands_;
    YearEnd yearEnd_;
    HandoffReceiver receiver_;
    std::unique_ptr<MainWindow> window_;
    QtPrinter printer_;
    QtDocumentOpener documents_;
    QtOutputForms outputForms_;
    OutputCommands output_;
    HandoffListener listener_;
};

}  // namespace tovmira
