// Imported rows go where posting them one by one would put them.
#include "import/row_insertion.h"

#include <gtest/gtest.h>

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
