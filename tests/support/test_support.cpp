#include "support/test_support.h"

#include <sys/resource.h>

#include <QFile>
#include <csignal>

namespace tovmira::test {

QString FixturePath(const QString& name) {
    return QStringLiteral(TOVMIRA_FIXTURES "/") + name;
}

QString BinDir() {
    return QStringLiteral(TOVMIRA_BIN_DIR);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    softLimit_ = limit.rlim_cur;
    hardLimit_ = limit.rlim_max;
    // Without this the signal of the limit ends the process instead of the write.
    signalHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    const rlimit limit{static_cast<rlim_t>(softLimit_), static_cast<rlim_t>(hardLimit_)};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, signalHandler_);
}

void LimitFileSizeOfThisProcess(qint64 bytes) {
    // An ignored signal stays ignored across exec.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace tovmira::test
