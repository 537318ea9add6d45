#include "support/process_files.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <csignal>

namespace tovmira::test {

bool HoldsUnnamedFileIn(qint64 pid, const QString& folder) {
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds + u'/' + fd);
        if (target.startsWith(folder + u'/') && target.endsWith(QStringLiteral(" (deleted)")))
            return true;
    }
    return false;
}

bool StopProcess(qint64 pid) {
    if (::kill(static_cast<pid_t>(pid), SIGSTOP) != 0) return false;
    // Stopped shows as "T" after the program's name in its status line.
    for (int i = 0; i < 10000; ++i) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") T ")) return true;
        QThread::usleep(100);
    }
    return false;
}

}  // namespace tovmira::test
