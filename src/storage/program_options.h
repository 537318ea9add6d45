#pragma once

#include <QString>

namespace tovmira {

// The options the user sets by hand in a small text file of the program's, one
// "Key=Value" line each (UTF-8; blank lines and lines starting with "#" or ";" are
// notes). It lives in the settings folder beside the settings file, which keeps its
// own fixed lines.
inline const QString kOptionsFileName = QStringLiteral("options.ini");

// The address of the maker's home page; while none is set the home page button
// opens the manual's page about the program.
inline const QString kHomePageOption = QStringLiteral("HomePage");

// The options file of a settings folder; empty without a settings folder.
QString OptionsFilePath(const QString& settingsFolder);

// The value of a key (compared without regard to case; the last line of the key
// counts), trimmed at both ends; empty when the file or the key is missing or the
// file cannot be read.
QString ReadOption(const QString& path, const QString& key);

}  // namespace tovmira
