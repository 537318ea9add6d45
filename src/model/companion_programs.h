#pragma once

#include <QString>

namespace tovmira {

class Dialogs;
class ProcessLauncher;
class UrlOpener;

// The delivery-slip program that lies beside this one and hands entries back.
inline const QString kDeliverySlipProgram = QStringLiteral("wembrot");
// The maker's home page, opened by the toolbar and offered when the delivery-slip
// program is missing.
inline const QString kMakerHomePage = QStringLiteral("https://zuvosoft.example/");

void OpenMakerHomePage(UrlOpener& opener);

// The delivery-slip button: starts the program from the program folder (with that
// folder as its working folder) when it is there; otherwise asks whether to install
// it (naming this program's major version) and on Yes opens the home page. A
// program that is there but cannot be started is reported.
void StartDeliverySlipProgram(const QString& programFolder, int majorVersion,
                              ProcessLauncher& launcher, UrlOpener& opener, Dialogs& dialogs);

}  // namespace tovmira
