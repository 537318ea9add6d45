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

QString OpenRegularFileForReading(QFile& file, const QString& path) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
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
    do {
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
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

}  // namespace tovmira
