#pragma once

#include <QLockFile>
#include <memory>

namespace tovmira {

// One running copy per user: a lock file in the settings folder, held for the whole
// run. The lock of a copy that ended without removing it (a crash, a power cut) is
// taken over, since its process no longer exists.
class SingleInstance {
public:
    // False when another copy holds the lock.
    bool Acquire(const QString& settingsFolder);

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace tovmira
