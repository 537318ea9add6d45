#include "platform/private_socket.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace tovmira {

#ifdef Q_OS_UNIX

bool IsPrivateFolder(const QString& path) {
    if (path.isEmpty()) return false;
    struct stat info;
    // lstat: a link to a folder could be changed to point elsewhere after the check.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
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

QString PrivateSubfolder(const QString& parent, const QString& baseName) {
    const QString path = parent + u'/' + baseName + u'-' + QString::number(::geteuid());
    // mkdir fails harmlessly when the folder exists; the check below decides.
    ::mkdir(QFile::encodeName(path).constData(), S_IRWXU);
    return IsPrivateFolder(path) ? path : QString();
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

bool PeerIsCurrentUser(qintptr) {
    return true;
}

QString PrivateSubfolder(const QString&, const QString&) {
    return {};
}

int FileMode(const QString&) {
    return -1;
}

#endif

}  // namespace tovmira
