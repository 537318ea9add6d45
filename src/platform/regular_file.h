#pragma once

#include <QFile>
#include <QString>

namespace tovmira {

// Opens a file for reading only when it is a regular file: a folder, a device such
// as /dev/zero or a named pipe is refused, and a named pipe without waiting for a
// writer to appear. Returns an empty text on success, else the reason in words.
QString OpenRegularFileForReading(QFile& file, const QString& path);

// The reason given for a path that names something other than a regular file.
QString NotRegularFileReason();

}  // namespace tovmira
