#include "platform/process_launcher.h"

#include <QProcess>

namespace tovmira {

bool DetachedProcessLauncher::StartDetached(const QString& program, const QStringList& arguments,
                                            const QString& workingFolder) {
    return QProcess::startDetached(program, arguments, workingFolder);
}

QString CompanionProgramFileName(const QString& baseName) {
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

}  // namespace tovmira
