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
