#include "shell/window_layout.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "shell/list_font.h"

using namespace tovmira;

namespace {

TEST(WindowLayout, ListFontFollowsTheWindowHeightUpToTwelvePoints) {
    const struct {
        int outerHeight;
        int points;
    } cases[] = {{6300, 7}, {8009, 8}, {8010, 9}, {10679, 11}, {10680, 12}, {30000, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(layout::ListFontSizeForHeight(c.outerHeight), c.points) << c.outerHeight;
}

TEST(WindowLayout, ItemHeightRoundsHalvesToEven) {
    EXPECT_EQ(layout::ListItemHeight(9, 1), 22);  // 22.5
    EXPECT_EQ(layout::ListItemHeight(9, 0), 14);  // 13.5
    EXPECT_EQ(layout::ListItemHeight(12, 1), 30);
    EXPECT_EQ(layout::ListItemHeight(7, 0), 10);   // 10.5
    EXPECT_EQ(layout::ListItemHeight(11, 0), 16);  // 16.5
}

TEST(WindowLayout, OnlyWindowsOfTheMinimumSizeAreLaidOut) {
    EXPECT_TRUE(layout::IsLaidOut(10000, 6300));
    EXPECT_FALSE(layout::IsLaidOut(9999, 9000));
    EXPECT_FALSE(layout::IsLaidOut(15000, 6299));
}

TEST(WindowLayout, WheelMovesThirtyPixelsAndStaysInRange) {
    EXPECT_EQ(layout::WheelScrollValue(0, -120, 500), 30);  // towards the user
    EXPECT_EQ(layout::WheelScrollValue(0, -1, 500), 30);    // whatever the distance
    EXPECT_EQ(layout::WheelScrollValue(0, 120, 500), 0);
    EXPECT_EQ(layout::WheelScrollValue(500, -120, 500), 500);
    EXPECT_EQ(layout::WheelScrollValue(100, 240, 500), 70);
    EXPECT_EQ(layout::TrialBalanceScrollMaximum(1200, 700), 500);
    EXPECT_EQ(layout::TrialBalanceScrollMaximum(1200, 1300), 0);
}

TEST(WindowLayout, VersionLabelHasTwoDigitMinorAndFiveTrailingSpaces) {
    EXPECT_EQ(layout::VersionLabelText(22, 6), QStringLiteral("Ver. 22.06     "));
    EXPECT_EQ(layout::VersionLabelText(1, 12), QStringLiteral("Ver. 1.12     "));
}

TEST(ListFont, FullWidthCharacterTakesTwoHalfWidthCellsAtEverySize) {
    for (int points = 7; points <= 12; ++points) {
        const QFontMetricsF metrics(ListFont(points));
        const qreal half = metrics.horizontalAdvance(QLatin1Char('0'));
        EXPECT_GT(half, 0) << points;
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("仕訳")), 4 * half) << points;
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("　ｱ")), 3 * half) << points;
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("2024/04/01")), 10 * half)
            << points;
    }
}

}  // namespace
