#pragma once

#include <QByteArray>
#include <QString>

#include "platform/text_file_writer.h"

namespace tovmira {

// The name the books have until the user names them.
inline const QString kUntitledFileName = QStringLiteral("無題");

inline constexpr int kWindowNormal = 0;
inline constexpr int kWindowMinimised = 1;
inline constexpr int kWindowMaximised = 2;

// What the program remembers between runs. The members hold the values used when
// there is no settings file; window sizes are in 1/1440 inch.
struct Settings {
    QString lastFileName = kUntitledFileName;
    QString reserved;  // line 2, written back as it was read
    int listLineSpacing = 1;
    int windowState = kWindowMaximised;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    // The window system's record of the window's geometry that goes with the
    // placement above; not a line of the settings file (see window_geometry_file.h).
    QByteArray windowGeometry;

    friend bool operator==(const Settings&, const Settings&) = default;
};

inline constexpr int kMinimumWindowWidth = 10000;
inline constexpr int kMinimumWindowHeight = 6300;

// Reads the settings file into settings when it exists; false (settings unchanged)
// when it does not or cannot be opened. Never fails on its content: a missing line
// or a value that is not a number leaves that setting as it was; "*****" turns line
// spacing on, maximises the window and leaves the sizes as they were; sizes are
// raised to the minimum window and edges to 0.
bool ReadSettingsFile(const QString& path, Settings& settings);

// Creates or replaces the settings file with its 22 CP932 lines, through a
// temporary file, so an interrupted write leaves the old file whole.
WriteResult WriteSettingsFile(const QString& path, const Settings& settings);

}  // namespace tovmira
