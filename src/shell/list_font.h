#pragma once

#include <QFont>

namespace tovmira {

// The font of the journal and ledger lists and their headings at a size in points:
// the fixed-pitch Japanese face of the printouts. The lists line their fields up
// by character cells, so a full-width character must take exactly two half-width
// cells. Its pixel size is made even, so that a half-width cell is a whole number
// of pixels and every column of every line starts on the same pixel.
QFont ListFont(int points);

}  // namespace tovmira
