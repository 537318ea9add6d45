#include "platform/numeric_value.h"

#include <gtest/gtest.h>

using namespace tovmira;

TEST(NumericValue, ReadsTheNumberAtTheStartOfATextOnly) {
    struct Case {
        const char16_t* text;
        double value;
    };
    const Case cases[] = {
        {u"", 0},         {u"abc", 0},  {u"       500", 500}, {u"-12.5", -12.5},
        {u"+7", 7},       {u"1 2", 12}, {u"- 5", -5},         {u"\u30001\u30002", 12},
        {u"\t\n3", 3},    {u"1e3", 1},  {u"1,000", 1},        {u"1.2.3", 1.2},
        {u".5", 0.5},     {u"-", 0},    {u"--5", 0},          {u"１２３", 0},
        {u"12abc34", 12}, {u"007", 7},  {u"5-3", 5},          {u"0.1", 0.1},
        {u"\r5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumericValue(QStringView(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberText, PlainDecimalWithFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {1000, "1000"},
        {-1234.5, "-1234.5"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {0.000012, "0.000012"},
        {1.0 / 3.0, "0.333333333333333"},
        {9999999999.9999, "9999999999.9999"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value).toStdString(), c.text);
}

// An opening balance is checked as a number when a file is read: every form a
// number is written in passes, and a name or other text does not.
TEST(IsNumberText, TakesEveryWrittenFormOfANumberAndNothingElse) {
    const char16_t* numbers[] = {
        u"0",      u"1500",   u"-12.5",   u" 1500", u"1500 ",  u"+7",  u".5",
        u"5.",     u"1,000",  u"1,000.5", u"1E+15", u"1.5e-3", u"1 2", u"\u3000１５００",
        u"－２０", u"\t-3\n", u"007",     u"-0",
    };
    for (const char16_t* text : numbers)
        EXPECT_TRUE(IsNumberText(QStringView(text))) << QString::fromUtf16(text).toStdString();
    const char16_t* others[] = {
        u"",       u" ",    u"現金",  u"旧科目5", u"Ver8OO",
        u"ver800", u"-",    u".",     u"+-5",     u"1.2.3",
        u"5-3",    u"1,",   u",1",    u"1,,0",    u"1E",
        u"1E+",    u"12円", u"\\500", u"0x10",    u"１２３４５６７８９０ａ",
        u"(500)",  u"E5",
    };
    for (const char16_t* text : others)
        EXPECT_FALSE(IsNumberText(QStringView(text))) << QString::fromUtf16(text).toStdString();
    // A NUL is no blank.
    EXPECT_FALSE(IsNumberText(QString(u'1') + QChar(0)));
    EXPECT_FALSE(IsNumberText(QString(QChar(0)) + u'1'));
    // Whatever the program writes as an amount reads as one.
    for (const double value : {0.0, -0.0, 1e20, -1234.5, 0.000012, 1.0 / 3.0, 9999999999.9999})
        EXPECT_TRUE(IsNumberText(NumberText(value))) << NumberText(value).toStdString();
}
