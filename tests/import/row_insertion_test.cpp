// Imported rows go where posting them one by one would put them.
#include "import/row_insertion.h"

#include <gtest/gtest.h>

#include <random>

#include "views/row_builder.h"

using namespace tovmira;

namespace {

QString Dated(const char* date, const char* amount) {
    return test::Row(QString::fromLatin1(date), QString::fromLatin1(amount), 0, 40);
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
// selected.
TEST(RowInsertion, PlacesRowsAsPostingThemInDateOrderWould) {
    const QStringList imported{Dated("2024/01/05", "1"), Dated("2024/01/01", "2"),
                               Dated("2024/01/05", "3"), Dated("2024/02/01", "4"),
                               Dated("2023/12/31", "5")};
    const struct {
        const char* name;
        QStringList rows;
        qsizetype selected;
    } cases[] = {
        {"empty", {}, -1},
        {"in order",
         {Dated("2024/01/01", "10"), Dated("2024/01/05", "11"), Dated("2024/01/05", "12"),
          Dated("2024/01/10", "13")},
         2},
        {"out of order",
         {Dated("2024/01/10", "20"), Dated("2024/01/01", "21"), Dated("2024/01/05", "22")},
         1},
        {"a row without a date", {Dated("2024/01/03", "30"), Dated("xxxx", "31")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal posted = JournalOf(c.rows, c.selected);
        qsizetype selected = c.selected;
        QStringList sorted = imported;
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.left(10) < b.left(10);
        });
        for (const QString& row : sorted) {
            const qsizetype at = posted.InsertByDate(row);
            if (selected >= 0 && at <= selected) ++selected;
        }

        Journal journal = JournalOf(c.rows, c.selected);
        InsertRowsByDate(journal, imported);
        EXPECT_EQ(journal.Rows(), posted.Rows());
        EXPECT_EQ(journal.Selected(), selected);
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
