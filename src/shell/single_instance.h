#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace tovmira {

// One running copy per user: a lock file in the settings folder, held for the whole
// run. The lock of a copy that ended without removing it (a crash, a power cut) is
// taken over, since its process no longer exists.
class SingleInstance {
public:
    enum class Outcome {
        Acquired,       // this copy holds the lock
        HeldByAnother,  // a live copy holds it
        Unavailable,    // the folder or the lock file cannot be made; reason says why
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        QString reason;
    };

    // Makes the settings folder when it is missing and takes the lock in it.
    Result Acquire(const QString& settingsFolder);

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace tovmira
