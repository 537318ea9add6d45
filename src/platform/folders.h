#pragma once

#include <QString>

namespace tovmira {

// Paths here use "/" between folders, as Qt does on every platform; show them to the
// user with QDir::toNativeSeparators.

// Where the platform folders come from. An empty member means "ask the platform";
// tests fill every member so that nothing of the real user account is touched.
struct FolderInputs {
    // The folder of the running program; by default the application's folder, or
    // the current folder when no application object exists.
    QString programFolder;
    // The user's home folder (off Windows it plays the drive root).
    QString homeFolder;
    // The base of the per-user settings: on Windows the roaming application-data
    // folder, elsewhere $XDG_CONFIG_HOME or ~/.config.
    QString settingsBase;
    // The user's desktop.
    QString desktopFolder;
    // The user's documents folder.
    QString documentsFolder;
};

// The name of the program's own folder below the settings base off Windows. The
// program's name, not the name of the folder it was built or installed in, so the
// desktop program, the command-line tool and every build share one settings folder.
inline const QString kProgramName = QStringLiteral("tovmira");

QString ProgramFolder(const FolderInputs& inputs);

// The folder that holds "zspath.txt" and, by default, the data folder; always ends
// with "/". On Windows the drive of the program folder, elsewhere the home folder.
QString DriveRoot(const FolderInputs& inputs);

// The drive root of a Windows program folder: its first three characters ("C:/").
// A network path has no drive letter; there its share ("//server/share/") is taken.
QString DriveRootOfProgramFolder(const QString& programFolder);

QString SettingsBase(const FolderInputs& inputs);

// The folder below the settings base that belongs to this program: on Windows the
// last component of the program folder, elsewhere kProgramName.
QString SettingsFolderName(const FolderInputs& inputs);

// The user's desktop, created when it is missing (CSV files are written there).
QString DesktopFolder(const FolderInputs& inputs);

// The user's documents folder, as the desktop names it; the home folder when
// there is no such folder (it is not created).
QString DocumentsFolder(const FolderInputs& inputs);

// On Windows a folder named by the user is used exactly as written, so the data
// folder lies inside it only when it ends with a separator; elsewhere a missing
// separator is added.
bool KeepsUserFolderAsWritten();

}  // namespace tovmira
