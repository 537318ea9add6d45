#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace tovmira::ui {

// Window sizes are kept in 1/1440 inch; a device-independent pixel is 1/96 inch.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int PixelsFromTwips(int twips) {
    return twips / kTwipsPerPixel;
}
inline constexpr int TwipsFromPixels(int pixels) {
    return pixels * kTwipsPerPixel;
}
// Millimetres on the trial-balance panel, laid out at 96 pixels per inch.
inline constexpr double PixelsFromMillimetres(double mm) {
    return mm * 96.0 / 25.4;
}

// The colours of the window: one background for the screens and the entry area,
// a band colour for the top strip, and the cell colours of the trial balance.
QColor WindowBackground();
QColor StripBackground();
QColor BandColor();
QColor AccentColor();
QColor TitleBarColor();
QColor DebitNatureColor();
QColor CreditNatureColor();
QColor CaptionColor();
QColor HoverFrameColor();

// Fills the widget's background with a colour.
void FillBackground(QWidget& widget, const QColor& color);

// The proportional Japanese face for captions and buttons.
QFont UiFont(double points = 9);

// A style sheet for the flat image buttons: the hover frame is drawn separately.
const QString& ImageButtonStyle();

}  // namespace tovmira::ui
