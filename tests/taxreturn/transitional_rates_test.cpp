#include "taxreturn/transitional_rates.h"

#include <gtest/gtest.h>

using namespace tovmira::taxreturn;

TEST(TransitionalRates, EachBoundaryDayTakesTheRateOfItsOwnStep) {
    const struct {
        QDate date;
        int percent;
    } cases[] = {
        {QDate(2019, 10, 1), 100}, {QDate(2023, 9, 30), 100}, {QDate(2023, 10, 1), 80},
        {QDate(2026, 9, 30), 80},  {QDate(2026, 10, 1), 70},  {QDate(2028, 9, 30), 70},
        {QDate(2028, 10, 1), 50},  {QDate(2030, 9, 30), 50},  {QDate(2030, 10, 1), 30},
        {QDate(2031, 9, 30), 30},  {QDate(2031, 10, 1), 0},   {QDate(2040, 1, 1), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransitionalDeductionPercent(c.date), c.percent)
            << c.date.toString(Qt::ISODate).toStdString();
}
