#include "shell/window_layout.h"

#include <algorithm>
#include <cmath>

namespace tovmira::layout {

bool IsLaidOut(int outerWidthTwips, int outerHeightTwips) {
    return outerWidthTwips >= kMinimumOuterWidth && outerHeightTwips >= kMinimumOuterHeight;
}

int CappedListFontSize(int points) {
    return std::clamp(points, 1, kMaximumListFontSize);
}

int ListFontSizeForHeight(int outerHeightTwips) {
    const long long scaled = static_cast<long long>(std::max(outerHeightTwips, 0)) * 9 / 8010;
    return CappedListFontSize(static_cast<int>(std::min<long long>(scaled, kMaximumListFontSize)));
}

int ListItemHeight(int fontPoints, int lineSpacing) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint((1.5 + lineSpacing) * fontPoints));
}

int TrialBalanceScrollMaximum(int panelHeight, int screenInnerHeight) {
    return std::max(panelHeight - screenInnerHeight, 0);
}

int WheelScrollValue(int value, int wheelDelta, int maximum) {
    const int sign = (wheelDelta > 0) - (wheelDelta < 0);
    return std::clamp(value - kWheelStep * sign, 0, std::max(maximum, 0));
}

QString VersionLabelText(int major, int minor) {
    return QStringLiteral("Ver. %1.%2     ").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

}  // namespace tovmira::layout
