#include "shell/toolbar_commands.h"

#include "model/app_state.h"
#include "platform/dialogs.h"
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
    if (!state_.files().Save()) return;
    dialogs_.ShowMessage({state_.document().fileName() + QStringLiteral(" を保存しました"),
                          MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok,
                          QStringLiteral("保存")});
}

void ToolbarCommands::OpenManual() {
    tovmira::OpenManual(places_.dataFolder, urls_, dialogs_);
}

void ToolbarCommands::OpenHomePage() {
    OpenMakerHomePage(places_, urls_, dialogs_);
}

void ToolbarCommands::StartDeliverySlipProgram() {
    tovmira::StartDeliverySlipProgram(places_, kProgramMajorVersion, processes_, urls_, dialogs_);
}

}  // namespace tovmira
