#include "shell/toolbar_commands.h"

#include <QDir>
#include <QUrl>

#include "model/app_state.h"
#include "model/companion_programs.h"
#include "platform/dialogs.h"
#include "platform/url_opener.h"
#include "program_version.h"

namespace tovmira {

ToolbarCommands::ToolbarCommands(AppState& state, Dialogs& dialogs, UrlOpener& urls,
                                 ProcessLauncher& processes, Places places)
    : state_(state),
      dialogs_(dialogs),
      urls_(urls),
      processes_(processes),
      places_(std::move(places)) {}

void ToolbarCommands::Save() {
    // A failed save has told the user why; the message below is for a file written.
    if (!state_.Save()) return;
    dialogs_.ShowMessage({state_.fileName() + QStringLiteral(" を保存しました"),
                          MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok,
                          QStringLiteral("保存")});
}

QString ToolbarCommands::manualPath() const {
    return QDir(places_.dataFolder).filePath(QStringLiteral("tovmira.htm"));
}

void ToolbarCommands::OpenManual() {
    // A missing page is the browser's to report.
    urls_.OpenUrl(QUrl::fromLocalFile(manualPath()).toString());
}

void ToolbarCommands::OpenHomePage() {
    OpenMakerHomePage(urls_);
}

void ToolbarCommands::StartDeliverySlipProgram() {
    tovmira::StartDeliverySlipProgram(places_.programFolder, kProgramMajorVersion, processes_,
                                      urls_, dialogs_);
}

}  // namespace tovmira
