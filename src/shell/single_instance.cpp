#include "shell/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace tovmira {

namespace {

// Why no file can be made in a folder where the lock file could not be: the
// system's own words for it when a file of our own cannot be made either.
QString WhyNoLockFile(const QString& folder, const QString& lockPath) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("tovmira-probe-XXXXXX")));
    if (!probe.open()) return probe.errorString();
    return QStringLiteral("ロックファイル %1 を作れません").arg(QDir::toNativeSeparators(lockPath));
}

}  // namespace

SingleInstance::Result SingleInstance::Acquire(const QString& settingsFolder) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(settingsFolder).toStdString(), error);
    if (error || !QFileInfo(settingsFolder).isDir())
        return {Outcome::Unavailable, error ? QString::fromLocal8Bit(error.message())
                                            : QStringLiteral("フォルダーではありません")};
    const QString lockPath = QDir(settingsFolder).filePath(QStringLiteral("tovmira.lock"));
    lock_ = std::make_unique<QLockFile>(lockPath);
    // Only a lock whose process is gone is stale, however long the copy has run.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return {Outcome::Acquired, {}};
    if (lock_->error() == QLockFile::LockFailedError) {
        // A lock that names no process (cut short by a power failure) is held by
        // no live copy: it is taken over.
        qint64 pid = 0;
        QString host, application;
        if (lock_->getLockInfo(&pid, &host, &application) && pid > 0)
            return {Outcome::HeldByAnother, {}};
        if (lock_->removeStaleLockFile() && lock_->tryLock(0)) return {Outcome::Acquired, {}};
        if (lock_->error() == QLockFile::LockFailedError) return {Outcome::HeldByAnother, {}};
    }
    return {Outcome::Unavailable, WhyNoLockFile(settingsFolder, lockPath)};
}

}  // namespace tovmira
