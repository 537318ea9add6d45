// The past rows suggest for a description the latest row whose description is the
// same (width, kana, case, digits and signs aside) or holds it or is held by it
// with three characters or more; the index finds exactly that row.
#include "import/past_entries.h"

#include <gtest/gtest.h>

#include <random>

#include "books/journal_row.h"
#include "views/row_builder.h"

using namespace tovmira;

namespace {

// The row the description should suggest, by comparing it with every row's key.
std::optional<qsizetype> Expected(const QStringList& keys, const QString& description) {
    const QString key = PastEntries::Key(description);
    if (key.isEmpty()) return std::nullopt;
    std::optional<qsizetype> same;
    std::optional<qsizetype> part;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString& other = keys[i];
        if (other == key) same = i;
        if (key.size() >= 3 && other.size() >= 3 && (other.contains(key) || key.contains(other)))
            part = i;
    }
    return same ? same : part;
}

}  // namespace

TEST(PastEntries, SuggestsTheLatestRowOfASimilarDescription) {
    std::mt19937 random(1214);
    // Few letters, so that descriptions hold one another often.
    const QString letters = QStringLiteral("アイウエオａｂ");
    auto text = [&](int longest) {
        QString t;
        const int size = std::uniform_int_distribution<int>(1, longest)(random);
        for (int i = 0; i < size; ++i)
            t += letters[std::uniform_int_distribution<int>(0, letters.size() - 1)(random)];
        if (std::uniform_int_distribution<int>(0, 4)(random) == 0) t += u"１２";
        return t;
    };
    QList<QString> rows;
    for (int i = 0; i < 400; ++i)
        rows.append(test::Row(u"2026/03/01"_qs, u"100"_qs, 60 + i % 5, 1, text(16)));
    const PastEntries past(rows);
    QStringList keys;
    for (const QString& row : rows) keys.append(PastEntries::Key(journal_row::Description(row)));
    const QString statementItem = journal_row::CreditAccountText(rows[0]).toString();
    for (int i = 0; i < 2000; ++i) {
        const QString description = text(9);
        SCOPED_TRACE(description.toStdString());
        const std::optional<qsizetype> expected = Expected(keys, description);
        const auto suggestion = past.For(description, statementItem, true);
        ASSERT_EQ(suggestion.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(suggestion->row, *expected);
        }
    }
}
