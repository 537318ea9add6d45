#pragma once

#include <QFont>

namespace tovmira {

// The face of the journal and ledger lists and their headings: the first
// installed of the fixed-pitch Japanese faces the lines were laid out for, else
// the system's fixed font. The lists line their fields up by character cells, so
// a full-width character must take exactly two half-width cells.
QString ListFontFamily();

// The list font at a size in points. Its pixel size is made even, so that a
// half-width cell is a whole number of pixels and every column of every line
// starts on the same pixel.
QFont ListFont(int points);

}  // namespace tovmira
