#include "platform/dates.h"

#include <gtest/gtest.h>

using namespace tovmira;

TEST(StoredDate, AcceptsYearMonthDayWithSlashesAndBlanksAround) {
    EXPECT_EQ(ParseStoredDate(u"2024/04/05"), QDate(2024, 4, 5));
    EXPECT_EQ(ParseStoredDate(u"2024/4/5  "), QDate(2024, 4, 5));
    EXPECT_EQ(ParseStoredDate(u"\u30002024/12/31"), QDate(2024, 12, 31));
    EXPECT_EQ(ParseStoredDate(u"2024/02/29"), QDate(2024, 2, 29));
}

TEST(StoredDate, RejectsAnythingElse) {
    for (const char16_t* text : {u"", u"2023/02/29", u"2024/13/01", u"2024/00/10", u"24/4/5",
                                 u"2024-04-05", u"2024/04/05x", u"2024/004/05", u"２０２４/04/05",
                                 u"2024/ 4/05", u"0000/01/01", u"abcdefghij"})
        EXPECT_FALSE(ParseStoredDate(QStringView(text))) << QString::fromUtf16(text).toStdString();
}

TEST(DateArithmetic, FormatsAndStepsDaysAndMonths) {
    EXPECT_EQ(FormatDate(QDate(2024, 4, 5)), QStringLiteral("2024/04/05"));
    EXPECT_EQ(FormatDate(QDate()), QString());
    EXPECT_EQ(AddDays(QDate(2024, 2, 28), 2), QDate(2024, 3, 1));
    EXPECT_EQ(AddMonths(QDate(2024, 3, 31), -1), QDate(2024, 2, 29));
    EXPECT_EQ(AddMonths(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
    EXPECT_EQ(AddMonths(QDate(2023, 12, 15), 1), QDate(2024, 1, 15));
    EXPECT_EQ(DaysBetween(QDate(2024, 12, 31), QDate(2025, 1, 1)), 1);
}

TEST(StoredDate, FormIsToldApartFromAnExistingDay) {
    for (const char16_t* text : {u"2024/04/05", u"2024/4/5", u" 2024/4/5  ", u"2024/02/30",
                                 u"2024/13/45", u"0000/00/00"}) {
        EXPECT_TRUE(HasStoredDateForm(QStringView(text))) << QString::fromUtf16(text).toStdString();
    }
    for (const char16_t* text : {u"", u"現金", u"1500", u"24/4/5", u"2024-04-05", u"2024/4/5/",
                                 u"2024/123/5", u"２０２４/4/5", u"Ver800"}) {
        EXPECT_FALSE(HasStoredDateForm(QStringView(text)))
            << QString::fromUtf16(text).toStdString();
        EXPECT_FALSE(ParseStoredDate(QStringView(text)));
    }
    EXPECT_FALSE(ParseStoredDate(u"2024/02/30"));
}
