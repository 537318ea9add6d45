#include "shell/list_font.h"

#include <cmath>

#include "shell/reports/fixed_pitch_font.h"

namespace tovmira {

QFont ListFont(int points) {
    QFont font(FixedPitchJapaneseFamily());
    font.setStyleHint(QFont::TypeWriter);
    const int pixels = 2 * static_cast<int>(std::lround(points * 96.0 / 72.0 / 2.0));
    font.setPixelSize(pixels < 2 ? 2 : pixels);
    // Kerning would move glyphs off their cells.
    font.setKerning(false);
    return font;
}

}  // namespace tovmira
