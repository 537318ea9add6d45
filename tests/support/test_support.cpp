#include "support/test_support.h"

#include <QFile>

namespace tovmira::test {

QString FixturePath(const QString& name) { return QStringLiteral(TOVMIRA_FIXTURES "/") + name; }

QString BinDir() { return QStringLiteral(TOVMIRA_BIN_DIR); }

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace tovmira::test
