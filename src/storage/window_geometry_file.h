#pragma once

#include <QString>

#include "platform/text_file_writer.h"
#include "storage/settings_file.h"

namespace tovmira {

// The window system's own record of the main window's geometry (its inner area,
// its place and its size before it was maximised), kept beside the settings file
// in a file of its own: the settings file keeps the outer size and place as its
// lines say, which cannot bring the window back to the same size before the window
// manager has reported its frame. The record is tied to the placement written with
// it, so a settings file changed by hand since is obeyed.
QString WindowGeometryPath(const QString& settingsFile);

// Sets settings.windowGeometry from the file when it belongs to the placement the
// settings hold; leaves it empty otherwise (no file, unreadable, damaged, or made
// for another placement).
void ReadWindowGeometryFile(const QString& path, Settings& settings);

// Writes the settings' geometry with the placement it belongs to; nothing is
// written for an empty geometry.
WriteResult WriteWindowGeometryFile(const QString& path, const Settings& settings);

}  // namespace tovmira
