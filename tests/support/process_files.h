#pragma once

#include <QString>

namespace tovmira::test {

// Whether the process holds an unnamed file open in the folder: the file a save
// writes before it is complete, which the kernel shows as
// "<folder>/#<inode> (deleted)".
bool HoldsUnnamedFileIn(qint64 pid, const QString& folder);

// Stops the process (SIGSTOP) and waits until it is stopped; false when it did
// not stop within a second.
bool StopProcess(qint64 pid);

}  // namespace tovmira::test
