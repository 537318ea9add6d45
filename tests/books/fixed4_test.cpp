#include "books/fixed4.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tovmira;

TEST(Fixed4, ReadsTextRoundingHalfToEvenAtFourDecimals) {
    struct Case {
        const char16_t* text;
        std::int64_t units;
    };
    const Case cases[] = {
        {u"", 0},        {u"       500", 5000000}, {u"-1.5", -15000},
        {u"0.00005", 0}, {u"0.00015", 2},          {u"0.000051", 1},
        {u"0.00025", 2}, {u"-0.00015", -2},        {u"1.99995", 20000},
        {u"abc", 0},     {u"1,000", 10000},        {u"12.3456", 123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fixed4::FromText(QStringView(c.text)).Units(), c.units)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(Fixed4, WritesPlainDecimalText) {
    EXPECT_EQ(Fixed4::FromUnits(0).ToText(), QStringLiteral("0"));
    EXPECT_EQ(Fixed4::FromUnits(10000000).ToText(), QStringLiteral("1000"));
    EXPECT_EQ(Fixed4::FromUnits(-15000).ToText(), QStringLiteral("-1.5"));
    EXPECT_EQ(Fixed4::FromUnits(1).ToText(), QStringLiteral("0.0001"));
    EXPECT_EQ(Fixed4::FromUnits(-1230).ToText(), QStringLiteral("-0.123"));
    EXPECT_EQ(Fixed4::FromUnits(std::numeric_limits<std::int64_t>::min()).ToText(),
              QStringLiteral("-922337203685477.5808"));
}

TEST(Fixed4, HugeTextsAndSumsSaturateInsteadOfWrapping) {
    const Fixed4 huge = Fixed4::FromText(u"999999999999999999999");
    EXPECT_EQ(huge.Units(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((huge + huge).Units(), std::numeric_limits<std::int64_t>::max());
    const Fixed4 low = Fixed4::FromText(u"-999999999999999999999");
    EXPECT_EQ((low - huge).Units(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ((Fixed4::FromText(u"5") - low).Units(), std::numeric_limits<std::int64_t>::max());
}

TEST(Fixed4, IsExactUpToTheLimitsOfTheCountAndSaturatesOnlyBeyond) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char16_t* text;
        std::int64_t units;
    };
    const Case cases[] = {
        {u"123456789012345", 1234567890123450000},
        {u"  -123456789012345.6789", -1234567890123456789},
        {u"922337203685477.5807", kMax},
        {u"922337203685477.58069", kMax},
        {u"922337203685477.58065", kMax - 1},
        {u"-922337203685477.5808", kMin},
        {u"922337203685477.5808", kMax},
        {u"922337203685477.58075", kMax},
        {u"-922337203685477.58085", kMin},
        {u"-922337203685477.5809", kMin},
        {u"0000000000000000000000012", 120000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fixed4::FromText(QStringView(c.text)).Units(), c.units)
            << QString::fromUtf16(c.text).toStdString();
}
