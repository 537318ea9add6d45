#pragma once

#include <QFont>

namespace tovmira {

// The widest a figure of the trial balance gets: ten characters, a minus sign or
// a decimal point among them.
inline constexpr int kFigureCharacters = 10;

// The fixed-pitch face for figure cells of a given inner width in pixels: the
// largest pixel size, up to the size of the panel's captions, at which the
// widest figure is measured to fit, so that no figure loses a digit or its sign
// whatever face the machine provides.
QFont FigureFont(int innerWidth);

// The measured width of the widest figure in a font.
int WidestFigureWidth(const QFont& font);

}  // namespace tovmira
