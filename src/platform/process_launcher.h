#pragma once

#include <QString>
#include <QStringList>

namespace tovmira {

// Starts companion programs without waiting for them. The shell passes the real
// one; tests pass a fake that records what would have been started.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts program with its arguments (no shell: no argument is ever parsed as a
    // command line) in workingFolder. False when it could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder) = 0;
};

class DetachedProcessLauncher : public ProcessLauncher {
public:
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override;
};

// The file name of a companion program: base name + ".exe" on Windows, the base
// name alone elsewhere.
QString CompanionProgramFileName(const QString& baseName);

}  // namespace tovmira
