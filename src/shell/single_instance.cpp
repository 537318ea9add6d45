#include "shell/single_instance.h"

#include <QDir>

namespace tovmira {

bool SingleInstance::Acquire(const QString& settingsFolder) {
    QDir().mkpath(settingsFolder);
    lock_ =
        std::make_unique<QLockFile>(QDir(settingsFolder).filePath(QStringLiteral("tovmira.lock")));
    // Only a lock whose process is gone is stale, however long the copy has run.
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
}

}  // namespace tovmira
