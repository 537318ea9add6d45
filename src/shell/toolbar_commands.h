#pragma once

#include <QString>

#include "model/companion_programs.h"

namespace tovmira {

class AppState;
class Dialogs;
class ProcessLauncher;
class UrlOpener;

// The toolbar commands that belong to the window itself: saving with its message,
// the manual, the maker's home page and the delivery-slip program.
class ToolbarCommands {
public:
    using Places = CompanionPlaces;

    ToolbarCommands(AppState& state, Dialogs& dialogs, UrlOpener& urls, ProcessLauncher& processes,
                    Places places);

    // Saves without asking, also when nothing changed, and says so.
    void Save();
    void OpenManual();
    void OpenHomePage();
    void StartDeliverySlipProgram();

private:
    AppState& state_;
    Dialogs& dialogs_;
    UrlOpener& urls_;
    ProcessLauncher& processes_;
    Places places_;
};

}  // namespace tovmira
