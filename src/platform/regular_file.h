#pragma once

#include <QFile>
#include <QString>

namespace tovmira {

// Opens a file for reading only when it is a regular file: a folder, a device such
// as /dev/zero or a named pipe is refused, and a named pipe without waiting for a
// writer to appear. Returns an empty text on success, else the reason in words.
QString OpenRegularFileForReading(QFile& file, const QString& path);

// The same, and a symbolic link is refused too, whatever it points to: for the
// files the program keeps itself, which it never makes as links, a link is how
// another file would be read (and its lines quoted) in their place.
QString OpenRegularFileNoLink(QFile& file, const QString& path);

// The reason given for a path that is a symbolic link where none is followed.
QString SymbolicLinkReason();

// The reason given for a path that names something other than a regular file.
QString NotRegularFileReason();

}  // namespace tovmira
