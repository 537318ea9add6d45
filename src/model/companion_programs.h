#pragma once

#include <QString>

namespace tovmira {

class Dialogs;
class ProcessLauncher;
class UrlOpener;

// The delivery-slip program that lies beside this one and hands entries back.
inline const QString kDeliverySlipProgram = QStringLiteral("wembrot");
// The manual beside the program, and its section about the program, which stands
// in for the maker's home page while no address is set.
inline const QString kManualFileName = QStringLiteral("tovmira.htm");
inline const QString kManualAboutSection = QStringLiteral("about");

// Where the companions of the toolbar are found.
struct CompanionPlaces {
    QString programFolder;  // the delivery-slip program
    QString dataFolder;     // the manual
    QString optionsFile;    // where the user sets the home page address
};

QString ManualPath(const QString& dataFolder);

// The manual (or one of its sections) in the user's browser. A page that no
// program can open is reported; a missing file is the browser's to report.
void OpenManual(const QString& dataFolder, UrlOpener& opener, Dialogs& dialogs,
                const QString& section = {});

// The maker's home page: the address set in the options file, or the manual's
// section about the program while none is set. A set value that is not an http or
// https address is reported and nothing is opened, so no dead link is followed.
void OpenMakerHomePage(const CompanionPlaces& places, UrlOpener& opener, Dialogs& dialogs);

// The delivery-slip button: starts the program from the program folder (with that
// folder as its working folder) when it is there; otherwise asks whether to install
// it (naming this program's major version) and on Yes opens the home page. A
// program that is there but cannot be started is reported.
void StartDeliverySlipProgram(const CompanionPlaces& places, int majorVersion,
                              ProcessLauncher& launcher, UrlOpener& opener, Dialogs& dialogs);

}  // namespace tovmira
