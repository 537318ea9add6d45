#pragma once

#include <QFont>

namespace tovmira {

// The family of the fixed-pitch Japanese face of the lists and printouts, in which
// a full-width character takes exactly two half-width cells: the first installed
// of the faces the books were laid out for and their free equivalents, else the
// system's fixed font. Resolved once per run.
QString FixedPitchJapaneseFamily();

// That face at a size in points, for the printouts and the tax window.
QFont FixedPitchJapaneseFont(double points);

}  // namespace tovmira
