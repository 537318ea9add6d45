#pragma once

#include <QSize>
#include <QString>

namespace tovmira::layout {

// Design sizes of the main window's areas, in pixels at 96 dots per inch.
inline constexpr int kTopStripHeight = 97;
inline constexpr int kListTop = 120;
inline constexpr QSize kEntryPanelSize{700, 100};
inline constexpr QSize kTemplatePanelSize{521, 289};
inline constexpr QSize kFilePanelSize{433, 433};
inline constexpr int kScrollBarWidth = 17;
inline constexpr int kHeadingLeft = 3;
// The trial-balance panel is 10260 x 18000 twips (181 x 317.5 mm) on every screen.
inline constexpr QSize kTrialBalanceSize{684, 1200};
inline constexpr int kScrollSmallStep = 20;
inline constexpr int kScrollLargeStep = 140;
inline constexpr int kWheelStep = 30;
// The narrowest client area: the centred trial-balance panel stays clear of the
// scroll bar on the right edge, so that no figure of its right column is hidden.
inline constexpr int kMinimumClientWidth = kTrialBalanceSize.width() + 2 * kScrollBarWidth;

inline constexpr int kMaximumListFontSize = 12;
// The size the font toggle switches to, and back from.
inline constexpr int kToggleListFontSize = 9;

// Below this outer size (1/1440 inch) a resize keeps the layout it had.
inline constexpr int kMinimumOuterWidth = 10000;
inline constexpr int kMinimumOuterHeight = 6300;
bool IsLaidOut(int outerWidthTwips, int outerHeightTwips);

// The list font follows the window height: 9 points at an outer height of 8010
// twips, in proportion, whole points only, never above 12.
int ListFontSizeForHeight(int outerHeightTwips);
int CappedListFontSize(int points);

// The item height of a list, in pixels: 2.5 times the font size with line spacing,
// 1.5 times without, ties rounded to the even number (13.5 gives 14, 22.5 gives 22).
int ListItemHeight(int fontPoints, int lineSpacing);

// The range of the trial-balance scroll bar: the part of the panel below the
// screen; 0 when the whole panel fits, and then the bar is disabled.
int TrialBalanceScrollMaximum(int panelHeight, int screenInnerHeight);

// One wheel notch moves the trial-balance panel by 30 pixels whatever the
// distance the wheel reports; away from the user scrolls up.
int WheelScrollValue(int value, int wheelDelta, int maximum);

// "Ver. 22.06" and five spaces for version 22.6.
QString VersionLabelText(int major, int minor);

}  // namespace tovmira::layout
