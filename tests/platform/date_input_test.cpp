#include "platform/date_input.h"

#include <gtest/gtest.h>

using namespace tovmira;

TEST(DateInput, AcceptsWhatJapaneseUsersType) {
    const QDate today(2025, 6, 1);
    struct Case {
        const char16_t* text;
        QDate date;
    };
    const Case cases[] = {
        {u"2024/04/05", {2024, 4, 5}},
        {u"2024/4/5", {2024, 4, 5}},
        {u" 2024-4-5 ", {2024, 4, 5}},
        {u"2024.4.5", {2024, 4, 5}},
        {u"20240405", {2024, 4, 5}},
        {u"２０２４／４／５", {2024, 4, 5}},
        {u"2024年4月5日", {2024, 4, 5}},
        {u"令和6年4月5日", {2024, 4, 5}},
        {u"令和元年5月1日", {2019, 5, 1}},
        {u"R6/4/5", {2024, 4, 5}},
        {u"r6.4.5", {2024, 4, 5}},
        {u"H31/4/30", {2019, 4, 30}},
        {u"平成元年1月8日", {1989, 1, 8}},
        {u"S64/1/7", {1989, 1, 7}},
        {u"4/5", {2025, 4, 5}},
        {u"4月5日", {2025, 4, 5}},
        {u"2024/2/29", {2024, 2, 29}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDateInput(QStringView(c.text), today), c.date)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(DateInput, RefusesTextsThatAreNoCalendarDate) {
    const QDate today(2025, 6, 1);
    for (const char16_t* text :
         {u"", u"abc", u"2024/2/30", u"2023/02/29", u"24/4/5", u"2024/13/1", u"/4/5", u"2024//5",
          u"R0/1/1", u"2024/4/5/6", u"4", u"1e3", u"2024年4月5日x", u"99999999999999"})
        EXPECT_FALSE(ParseDateInput(QStringView(text), today))
            << QString::fromUtf16(text).toStdString();
}
