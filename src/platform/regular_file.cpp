#include "platform/regular_file.h"

#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tovmira {

namespace {

QString CannotOpen(const QString& reason) {
    return QStringLiteral("ファイルを開けません: %1").arg(reason);
}

}  // namespace

QString NotRegularFileReason() {
    return QStringLiteral(
        "通常のファイルではありません（フォルダー、デバイス、名前付きパイプは読み込めません）");
}

QString SymbolicLinkReason() {
    return QStringLiteral("シンボリックリンクです（リンク先のファイルは読み込みません）");
}

namespace {

QString OpenForReading(QFile& file, const QString& path, bool followLinks) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!followLinks && info.isSymLink()) return SymbolicLinkReason();
    if (info.exists() && !info.isFile()) return NotRegularFileReason();
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) return CannotOpen(file.errorString());
    return {};
#else
    // The type is taken from the opened descriptor, so nothing can be swapped in
    // between the check and the read. O_NONBLOCK keeps the open of a named pipe
    // from waiting for a writer; it is cleared again for the regular file.
    const QByteArray native = QFile::encodeName(path);
    int fd = -1;
    const int noFollow = followLinks ? 0 : O_NOFOLLOW;
    do {
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ELOOP && !followLinks) return SymbolicLinkReason();
    if (fd < 0) return CannotOpen(qt_error_string(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return CannotOpen(qt_error_string(error));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return NotRegularFileReason();
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return CannotOpen(file.errorString());
    }
    return {};
#endif
}

}  // namespace

QString OpenRegularFileForReading(QFile& file, const QString& path) {
    return OpenForReading(file, path, true);
}

QString OpenRegularFileNoLink(QFile& file, const QString& path) {
    return OpenForReading(file, path, false);
}

}  // namespace tovmira
