#include "platform/text.h"

#include <gtest/gtest.h>

using namespace tovmira;

TEST(WidthConversion, ToWideAndToNarrowConvertAsciiSpaceAndKana) {
    struct Case {
        QString narrow;
        QString wide;
    };
    const Case cases[] = {
        {QStringLiteral("abc 123"), QStringLiteral("ａｂｃ　１２３")},
        {QStringLiteral("!~"), QStringLiteral("！～")},
        {QStringLiteral("ｶﾞｷﾞﾊﾟﾎﾟｳﾞ"), QStringLiteral("ガギパポヴ")},
        {QStringLiteral("ｱｲｳｴｵﾝｰ"), QStringLiteral("アイウエオンー")},
        {QStringLiteral("｢ｶﾅ｣､｡･"), QStringLiteral("「カナ」、。・")},
        {QStringLiteral("ﾃﾞｰﾀ"), QStringLiteral("データ")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWide(c.narrow), c.wide) << c.narrow.toStdString();
        EXPECT_EQ(ToNarrow(c.wide), c.narrow) << c.wide.toStdString();
    }
}

TEST(WidthConversion, LeavesOtherCharactersAndMarksThatCannotJoin) {
    // A voiced mark after a kana that takes none stays a separate mark.
    EXPECT_EQ(ToWide(QStringLiteral("ｱﾞ")), QStringLiteral("ア゛"));
    EXPECT_EQ(ToWide(QStringLiteral("ｶﾟ")), QStringLiteral("カ゜"));
    EXPECT_EQ(ToWide(QStringLiteral("ﾞ")), QStringLiteral("゛"));
    // Kanji, hiragana, circled numbers and the yen sign are left alone both ways.
    EXPECT_EQ(ToWide(QStringLiteral("漢字かな①￥")), QStringLiteral("漢字かな①￥"));
    EXPECT_EQ(ToNarrow(QStringLiteral("漢字かな①￥")), QStringLiteral("漢字かな①￥"));
    EXPECT_EQ(ToNarrow(QStringLiteral("ヵヶ")), QStringLiteral("ヵヶ"));
}

TEST(KanaConversion, KatakanaAndHiraganaSwap) {
    EXPECT_EQ(ToKatakana(QStringLiteral("げんきん abc")), QStringLiteral("ゲンキン abc"));
    EXPECT_EQ(ToHiragana(QStringLiteral("ゲンキン ﾃｽﾄ")), QStringLiteral("げんきん ﾃｽﾄ"));
    EXPECT_EQ(ToHiragana(QStringLiteral("ヴァー")), QStringLiteral("ゔぁー"));
}

TEST(Trimming, RemovesHalfAndFullWidthSpacesOnly) {
    const QString text = QStringLiteral(" \u3000売 上\u3000 ");
    EXPECT_EQ(Trim(text), QStringLiteral("売 上"));
    EXPECT_EQ(TrimLeft(text), QStringLiteral("売 上\u3000 "));
    EXPECT_EQ(TrimRight(text), QStringLiteral(" \u3000売 上"));
    EXPECT_EQ(Trim(QStringLiteral("\t1\t")), QStringLiteral("\t1\t"));
    EXPECT_EQ(Trim(QStringLiteral("\u3000 ")), QString());
}

TEST(FixedFields, RightAlignedAndPaddedFields) {
    EXPECT_EQ(RightAligned10(QStringLiteral("1000")), QStringLiteral("      1000"));
    EXPECT_EQ(RightAligned10(QStringLiteral("12345678901")), QStringLiteral("2345678901"));
    EXPECT_EQ(PadOrCut(QStringLiteral("ab"), 4, u'x'), QStringLiteral("abxx"));
    EXPECT_EQ(PadOrCut(QStringLiteral("abcdef"), 4, u'x'), QStringLiteral("abcd"));
}

TEST(FixedFields, ColumnsAreOneBasedAndEmptyBeyondTheEnd) {
    const QString line = QStringLiteral("abcdef");
    EXPECT_EQ(Columns(line, 2, 4), u"bcd");
    EXPECT_EQ(Columns(line, 5, 10), u"ef");
    EXPECT_TRUE(Columns(line, 7, 10).isEmpty());
    EXPECT_EQ(ColumnsFrom(line, 6), u"f");
    EXPECT_TRUE(ColumnsFrom(line, 7).isEmpty());
}
