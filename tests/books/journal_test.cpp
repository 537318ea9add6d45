#include "books/journal.h"

#include <gtest/gtest.h>

using namespace tovmira;

namespace {

QString Row(const char* date, const char* tag) {
    return QString::fromLatin1(date).leftJustified(10, u' ') + u' ' + QString::fromLatin1(tag);
}

QStringList Tags(const Journal& journal) {
    QStringList tags;
    for (const QString& row : journal.Rows()) tags.append(row.mid(11));
    return tags;
}

}  // namespace

TEST(JournalInsertByDate, PlacesARowAfterTheLastRowOfItsDate) {
    struct Case {
        const char* date;
        qsizetype index;
        QStringList after;
    };
    const Case cases[] = {
        {"2024/04/10", 4, {"a", "b", "c", "d", "new"}},  // same as the last date: appended
        {"2024/05/01", 4, {"a", "b", "c", "d", "new"}},  // later than all
        {"2024/04/01", 0, {"new", "a", "b", "c", "d"}},  // earlier than all
        {"2024/04/05", 3, {"a", "b", "c", "new", "d"}},  // after both rows of its date
        {"2024/4/7", 3, {"a", "b", "c", "new", "d"}},    // between dates
        {"2024/04/02", 1, {"a", "new", "b", "c", "d"}},  // after the first day's row
    };
    for (const Case& c : cases) {
        Journal journal;
        journal.Append(Row("2024/04/02", "a"));
        journal.Append(Row("2024/04/05", "b"));
        journal.Append(Row("2024/04/05", "c"));
        journal.Append(Row("2024/04/10", "d"));
        EXPECT_EQ(journal.InsertByDate(Row(c.date, "new")), c.index) << c.date;
        EXPECT_EQ(Tags(journal), c.after) << c.date;
    }
}

TEST(JournalInsertByDate, DatesAreComparedAsDaysNotText) {
    Journal journal;
    journal.Append(Row("2024/4/5", "a"));  // as text "2024/4/5" sorts after "2024/10/01"
    journal.Append(Row("2024/10/01", "b"));
    EXPECT_EQ(journal.InsertByDate(Row("2024/09/30", "new")), 1);
}

TEST(JournalInsertByDate, RowsWithoutADateArePassedOver) {
    Journal journal;
    journal.Append(Row("2024/04/05", "a"));
    journal.Append(Row("garbage", "x"));
    journal.Append(Row("2024/04/09", "b"));
    EXPECT_EQ(journal.InsertByDate(Row("2024/04/06", "new")), 2);
    Journal damagedLast;
    damagedLast.Append(Row("2024/04/05", "a"));
    damagedLast.Append(Row("", "x"));
    EXPECT_EQ(damagedLast.InsertByDate(Row("2024/04/01", "new")), 0);
}
