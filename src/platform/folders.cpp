#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
// windows.h must come first.
#include <shlobj.h>
#endif

namespace tovmira {

namespace {

QString Cleaned(const QString& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

QString WithTrailingSlash(QString path) {
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

QString HomeFolder(const FolderInputs& inputs) {
    return inputs.homeFolder.isEmpty() ? QDir::homePath() : Cleaned(inputs.homeFolder);
}

#ifdef Q_OS_WIN
// The roaming application-data folder as the shell reports it now.
QString RoamingAppData() {
    wchar_t buffer[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return Cleaned(QString::fromWCharArray(buffer));
    const QString fromEnvironment = qEnvironmentVariable("APPDATA");
    if (!fromEnvironment.isEmpty()) return Cleaned(fromEnvironment);
    return QDir::homePath() + QStringLiteral("/AppData/Roaming");
}
#endif

}  // namespace

QString ProgramFolder(const FolderInputs& inputs) {
    if (!inputs.programFolder.isEmpty()) return Cleaned(inputs.programFolder);
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString DriveRootOfProgramFolder(const QString& programFolder) {
    // A Windows path on any platform: "\\" is its separator too.
    QString path = programFolder;
    path.replace(u'\\', u'/');
    if (path.startsWith(QStringLiteral("//"))) {
        const qsizetype serverEnd = path.indexOf(u'/', 2);
        if (serverEnd < 0) return WithTrailingSlash(path);
        const qsizetype shareEnd = path.indexOf(u'/', serverEnd + 1);
        return shareEnd < 0 ? WithTrailingSlash(path) : path.left(shareEnd + 1);
    }
    return WithTrailingSlash(path.left(3));
}

QString DriveRoot(const FolderInputs& inputs) {
#ifdef Q_OS_WIN
    return DriveRootOfProgramFolder(ProgramFolder(inputs));
#else
    return WithTrailingSlash(HomeFolder(inputs));
#endif
}

QString SettingsBase(const FolderInputs& inputs) {
    if (!inputs.settingsBase.isEmpty()) return Cleaned(inputs.settingsBase);
#ifdef Q_OS_WIN
    return RoamingAppData();
#else
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome)) return Cleaned(configHome);
    return HomeFolder(inputs) + QStringLiteral("/.config");
#endif
}

QString SettingsFolderName(const FolderInputs& inputs) {
#ifdef Q_OS_WIN
    return QFileInfo(ProgramFolder(inputs)).fileName();
#else
    Q_UNUSED(inputs);
    return kProgramName;
#endif
}

QString DesktopFolder(const FolderInputs& inputs) {
    QString desktop = inputs.desktopFolder.isEmpty()
                          ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                          : Cleaned(inputs.desktopFolder);
    if (desktop.isEmpty()) desktop = HomeFolder(inputs);
    QDir().mkpath(desktop);
    return desktop;
}

QString DocumentsFolder(const FolderInputs& inputs) {
    const QString documents =
        inputs.documentsFolder.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            : Cleaned(inputs.documentsFolder);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : HomeFolder(inputs);
}

bool KeepsUserFolderAsWritten() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

}  // namespace tovmira
