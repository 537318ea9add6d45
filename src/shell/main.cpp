#include <QApplication>
#include <QIcon>

#include "platform/memory_tuning.h"
#include "program_version.h"
#include "shell/books_file_at_start.h"
#include "shell/desktop_application.h"
#include "shell/first_paint_exit.h"
#include "shell/qt_translations.h"
#include "shell/single_instance.h"
#include "shell/ui_style.h"
#include "storage/locations.h"

using namespace tovmira;

int main(int argc, char* argv[]) {
    PreferHugePageMalloc(argv, BooksFileBytesAtStart);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tovmira"));
    app.setApplicationVersion(QString::fromLatin1(kProgramVersion));
    app.setDesktopFileName(QStringLiteral("tovmira"));
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/tovmira.svg")));
    app.setFont(ui::UiFont());
    // The standard dialogs in Japanese, like every text of the program.
    InstallQtTranslations(app);

    // A second start brings the running copy's window to the front and ends at
    // once, before anything is built. A settings folder that cannot be used ends
    // nothing: the program runs without remembering its settings, and says so.
    SingleInstance instance;
    const SingleInstance::Result lock = instance.Acquire(ResolveLocations({}).settingsFolder);
    if (lock.outcome == SingleInstance::Outcome::HeldByAnother) {
        SendHandoffSignal(kRaiseWindowSignal, HandoffChannelName(), 5000);
        return 0;
    }
    DesktopApplication program;
    if (lock.outcome == SingleInstance::Outcome::Unavailable)
        program.state().files().setSettingsProblem(lock.reason);
    if (FirstPaintExit::Requested()) new FirstPaintExit(*program.window().journalList());

    // Only whether there are arguments counts.
    program.Start(app.arguments().size() > 1);
    return app.exec();
}
