#pragma once

#include <QString>

namespace tovmira {

// True when a message holds lines laid out in character cells, whose columns
// line up only in the fixed-pitch face and only when each stays on one line:
// journal rows and the lines cut from them (they begin with their date), or
// account items (a slot number and a name padded with ideographic spaces).
bool HoldsCellLines(const QString& text);

}  // namespace tovmira
