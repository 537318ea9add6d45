#include <QApplication>

#include "model/app_state.h"
#include "model/handoff.h"
#include "model/year_end.h"
#include "platform/data_folder.h"
#include "platform/handoff_channel.h"
#include "platform/memory_tuning.h"
#include "platform/process_launcher.h"
#include "shell/first_paint_exit.h"
#include "shell/line_list_view.h"
#include "shell/main_window.h"
#include "shell/qt_dialogs.h"
#include "shell/qt_forms.h"
#include "shell/qt_system_services.h"
#include "shell/qt_url_opener.h"
#include "shell/single_instance.h"
#include "shell/toolbar_commands.h"
#include "shell/ui_style.h"
#include "shell/window_layout.h"
#include "storage/locations.h"

using namespace tovmira;

int main(int argc, char* argv[]) {
    PreferHugePageMalloc(argv);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tovmira"));
    app.setApplicationVersion(QStringLiteral(TOVMIRA_VERSION));
    app.setDesktopFileName(QStringLiteral("tovmira"));
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/tovmira.svg")));
    app.setFont(ui::UiFont());

    const Locations locations = ResolveLocations({});
    // A second start ends at once, without a word.
    SingleInstance instance;
    if (!instance.Acquire(locations.settingsFolder)) return 0;

    QtDialogs dialogs;
    QtSystemServices system;
    QtForms forms;
    const QString dataFolder = ProgramDataFolder(locations.programFolder);
    AppState state(dialogs, system, dataFolder);
    state.setLocations(locations);
    state.setForms(&forms);

    QtUrlOpener urls;
    DetachedProcessLauncher processes;
    ToolbarCommands commands(state, dialogs, urls, processes,
                             {locations.programFolder, dataFolder, TOVMIRA_VERSION_MAJOR});
    MainWindow window(state, commands,
                      layout::VersionLabelText(TOVMIRA_VERSION_MAJOR, TOVMIRA_VERSION_MINOR));
    if (FirstPaintExit::Requested()) new FirstPaintExit(*window.journalList());

    // The window's own keys, and entries other programs hand over.
    YearEnd yearEnd(state, processes);
    HandoffReceiver receiver(state, yearEnd);
    window.setKeyHandler([&receiver](int key, Qt::KeyboardModifiers modifiers) {
        return receiver.KeyPressed(key, modifiers);
    });
    QObject::connect(&receiver, &HandoffReceiver::focusRequested, &window, &MainWindow::ApplyFocus,
                     Qt::QueuedConnection);
    QObject::connect(&receiver, &HandoffReceiver::restoreWindowRequested, &window,
                     &MainWindow::RestoreCentred);
    HandoffListener listener;
    QObject::connect(&listener, &HandoffListener::signalReceived, &receiver,
                     &HandoffReceiver::ReceiveSignal);

    // Only whether there are arguments counts: with one, the window keeps the
    // placement it is first shown with, and does not remember it at the end.
    const bool arguments = app.arguments().size() > 1;
    state.Start(arguments);
    if (arguments)
        window.show();
    else
        window.ApplyPlacement(state.settings());
    state.setWindowVisible(true);
    window.activateWindow();
    // Entries are taken only once the start is over: the start may still be in the
    // new-file dialogs, and an entry then would land in books still loading.
    listener.Listen();
    return app.exec();
}
