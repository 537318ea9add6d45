#pragma once

#include <QRect>

namespace tovmira {

// The forms are laid out in 1/1440 inch; Qt's logical pixels are 1/96 inch and
// scale with the screen.
constexpr int Twips(int twips) {
    return (twips + 7) / 15;
}

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

}  // namespace tovmira
