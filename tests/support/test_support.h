#pragma once

#include <QByteArray>
#include <QString>

namespace tovmira::test {

// Folder of the small data files the tests read.
QString FixturePath(const QString& name);
// Folder holding the built programs and the chart-definition files beside them.
QString BinDir();
QByteArray ReadBytes(const QString& path);

}  // namespace tovmira::test
