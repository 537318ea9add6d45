#include "platform/private_socket.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace tovmira {

#ifdef Q_OS_UNIX

bool IsPrivateFolder(const QString& path) {
    return PrivateFolderProblem(path).isEmpty();
}

QString PrivateFolderProblem(const QString& path) {
    if (path.isEmpty()) return QStringLiteral("no folder given");
    struct stat info;
    // lstat: a link to a folder could be changed to point elsewhere after the check.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(info.st_mode)) return QStringLiteral("%1 is not a folder").arg(path);
    if (info.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to user id %2, not to this user (user id %3)")
            .arg(path)
            .arg(info.st_uid)
            .arg(::geteuid());
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("%1 is open to other users (mode %2, needs 0700)")
            .arg(path)
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

bool PeerIsCurrentUser(qintptr socketDescriptor) {
    if (socketDescriptor < 0) return false;
    const int fd = static_cast<int>(socketDescriptor);
#if defined(Q_OS_LINUX)
    struct ucred credentials;
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return credentials.uid == ::geteuid();
#else
    uid_t uid;
    gid_t gid;
    if (::getpeereid(fd, &uid, &gid) != 0) return false;
    return uid == ::geteuid();
#endif
}

PrivateFolder PrivateSubfolder(const QString& parent, const QString& baseName) {
    const QString path = parent + u'/' + baseName + u'-' + QString::number(::geteuid());
    // An existing folder is not an error here; the check below decides about it.
    if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {{},
                QStringLiteral("cannot make %1: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
    const QString problem = PrivateFolderProblem(path);
    if (!problem.isEmpty()) return {{}, problem};
    return {path, {}};
}

int FileMode(const QString& path) {
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 07777);
}

#else

bool IsPrivateFolder(const QString&) {
    return true;
}

QString PrivateFolderProblem(const QString&) {
    return {};
}

bool PeerIsCurrentUser(qintptr) {
    return true;
}

PrivateFolder PrivateSubfolder(const QString&, const QString&) {
    return {};
}

int FileMode(const QString&) {
    return -1;
}

#endif

}  // namespace tovmira
