#include "views/period_end.h"

#include <gtest/gtest.h>

#include <QString>

using namespace tovmira;

// Rows whose date text is empty or null (a short or damaged row) sit among dated rows;
// each is answered for its own text, never by the row before it.
TEST(PeriodEndFilterTest, EmptyAndDatedRowsInTurnAreEachAnsweredForThemselves) {
    PeriodEndFilter filter(u"2024/06/30");
    const struct {
        QStringView row;
        bool counts;
    } rows[] = {
        {QStringView(), false},  // a null text: no storage at all
        {QStringView(), false}, {u"", false},           {u"2024/06/01", true}, {u"", false},
        {u"2024/07/01", false}, {u"2024/07/01", false}, {u"2024/06/30", true},
    };
    for (const auto& [row, counts] : rows)
        EXPECT_EQ(filter.Counts(row), counts) << row.toString().toStdString();
}
