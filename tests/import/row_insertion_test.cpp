// Imported rows go where posting them one by one would put them.
#include "import/row_insertion.h"

#include <gtest/gtest.h>

#include <random>

#include "books/journal_row.h"
#include "views/row_builder.h"

using namespace tovmira;

namespace {

QString Dated(const char* date, const char* amount) {
    return test::Row(QString::fromLatin1(date), QString::fromLatin1(amount), 0, 40);
}

QString AmountOf(const QString& row) {
    return journal_row::AmountText(row).trimmed().toString();
}

Journal JournalOf(const QStringList& rows, qsizetype selected) {
    Journal journal;
    for (const QString& row : rows) journal.Append(row);
    journal.SetSelected(selected);
    return journal;
}

}  // namespace

// On a journal in date order and on one out of order, the batch lands exactly as
// posting each row in date order would land it, and the selected row stays
// selected. The expected journals were worked out by hand from the posting rule:
// after every row of the date, before the first later row found from the end.
TEST(RowInsertion, PlacesRowsAsPostingThemInDateOrderWould) {
    // Named by amount: 1 and 3 are of one date, in that order in the file.
    const QStringList imported{Dated("2024/01/05", "1"), Dated("2024/01/01", "2"),
                               Dated("2024/01/05", "3"), Dated("2024/02/01", "4"),
                               Dated("2023/12/31", "5")};
    const struct {
        const char* name;
        QStringList rows;
        qsizetype selected;
        QStringList expected;  // the amounts of the rows, in journal order
        qsizetype expectedSelected;
    } cases[] = {
        {"empty", {}, -1, {"5", "2", "1", "3", "4"}, -1},
        {"in order",
         {Dated("2024/01/01", "10"), Dated("2024/01/05", "11"), Dated("2024/01/05", "12"),
          Dated("2024/01/10", "13")},
         2,
         {"5", "10", "2", "11", "12", "1", "3", "13", "4"},
         4},
        // The last row is of 01/05: 1, 3 and 4 go to the end; 5 and 2 before the
        // first row later than them found from the end.
        {"out of order",
         {Dated("2024/01/10", "20"), Dated("2024/01/01", "21"), Dated("2024/01/05", "22")},
         1,
         {"5", "2", "20", "21", "22", "1", "3", "4"},
         3},
        // Behind a last row without a date, a row later than every dated row finds
        // none later than itself and goes to the top.
        {"a row without a date",
         {Dated("2024/01/03", "30"), Dated("xxxx", "31")},
         0,
         {"4", "3", "1", "5", "2", "30", "31"},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal = JournalOf(c.rows, c.selected);
        InsertRowsByDate(journal, imported);
        QStringList amounts;
        for (const QString& row : journal.Rows()) amounts << AmountOf(row);
        EXPECT_EQ(amounts, c.expected);
        EXPECT_EQ(journal.Selected(), c.expectedSelected);
    }
}

// Journals out of date order in every shape (rows without a date among them, runs
// going down, rows of the imported days) with batches that land between, on and
// after their rows: the places found at once equal posting the rows one by one.
TEST(RowInsertion, OutOfOrderJournalsGetThePlacesOfPostingOneByOne) {
    std::mt19937 random(20261214);
    auto day = [&random](int span) {
        const QDate date =
            QDate(2024, 1, 1).addDays(std::uniform_int_distribution<int>(0, span)(random));
        return date.toString(QStringLiteral("yyyy/MM/dd"));
    };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int span = round % 3 == 0 ? 3 : 12;
        QStringList rows;
        const int size = std::uniform_int_distribution<int>(1, 14)(random);
        for (int i = 0; i < size; ++i)
            rows.append(std::uniform_int_distribution<int>(0, 7)(random) == 0
                            ? test::Row(QStringLiteral("xxxx"), QString::number(i + 1), 0, 40)
                            : test::Row(day(span), QString::number(i + 1), 0, 40));
        QStringList imported;
        const int added = std::uniform_int_distribution<int>(1, 10)(random);
        for (int i = 0; i < added; ++i)
            imported.append(test::Row(day(span + 2), QString::number(100 + i), 0, 40));

        Journal posted = JournalOf(rows, -1);
        QStringList sorted = imported;
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.left(10) < b.left(10);
        });
        for (const QString& row : sorted) posted.InsertByDate(row);

        Journal journal = JournalOf(rows, -1);
        InsertRowsByDate(journal, imported);
        ASSERT_EQ(journal.Rows(), posted.Rows()) << rows.join(u'\n').toStdString();
    }
}
