#pragma once

#include <QString>
#include <optional>

namespace tovmira {

// The layouts an accounting file can have on disk.
enum class FileLayout {
    Current,        // starts with Ver800 / Ver801 / Ver802
    Ver503,         // 57 slots
    NoVersionLine,  // 47 slots
};

// The new slot of an old slot number, or none when the old layout had no such slot.
std::optional<int> MapOldSlot(int oldSlot, FileLayout layout);

// Brings a row read from a file into the current form: the old slot numbers are
// renumbered (older layouts only) and a two-character tax code of the old 8 %
// categories gets its rate " 8".
QString ConvertStoredRow(QString row, FileLayout layout);

}  // namespace tovmira
