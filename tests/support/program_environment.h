#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace tovmira::test {

// The environment of a built program run by a test: this process's own, with the
// home (where the data folder goes), the settings base and the runtime folder (of
// the hand-off channel) pointed at folders of the test, so that nothing of the
// real user account is read or written.
QProcessEnvironment ProgramEnvironment(const QString& home, const QString& config,
                                       const QString& runtime);

// Makes a folder only its owner may enter, as a runtime folder must be.
bool MakePrivateFolder(const QString& path);

}  // namespace tovmira::test
