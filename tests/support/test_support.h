#pragma once

#include <QByteArray>
#include <QString>

namespace tovmira::test {

// Folder of the small data files the tests read.
QString FixturePath(const QString& name);
// Folder holding the built programs and the chart-definition files beside them.
QString BinDir();
QByteArray ReadBytes(const QString& path);

// While it lives, no file of this process grows beyond `bytes`: a write past that
// fails with EFBIG, as on a disk with only that much room left. Keep it to the
// call under test, so the test's own output is not cut.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    quint64 softLimit_ = 0;
    quint64 hardLimit_ = 0;
    void (*signalHandler_)(int) = nullptr;
};

// The same limit for a program about to be started, in its own process: meant for
// QProcess::setChildProcessModifier. The program then finds its writes failing.
void LimitFileSizeOfThisProcess(qint64 bytes);

}  // namespace tovmira::test
