#include "shell/figure_font.h"

#include <QFontMetrics>
#include <algorithm>

#include "shell/reports/fixed_pitch_font.h"

namespace tovmira {

namespace {

constexpr int kLargestPixelSize = 11;
constexpr int kSmallestPixelSize = 6;

QFont FigureFaceAt(int pixels) {
    QFont font(FixedPitchJapaneseFamily());
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixels);
    font.setKerning(false);
    return font;
}

}  // namespace

int WidestFigureWidth(const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QChar c : QStringLiteral("0123456789-."))
        widest = std::max(widest, metrics.horizontalAdvance(QString(kFigureCharacters, c)));
    return widest;
}

QFont FigureFont(int innerWidth) {
    int pixels = kLargestPixelSize;
    while (pixels > kSmallestPixelSize && WidestFigureWidth(FigureFaceAt(pixels)) > innerWidth)
        --pixels;
    return FigureFaceAt(pixels);
}

}  // namespace tovmira
