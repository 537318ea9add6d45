// A statement line's other account brings the tax category posting would propose
// for it, and rules and suggestions find bank texts written without small kana.
#include <gtest/gtest.h>

#include "books/account_names.h"
#include "import/import_fixture.h"
#include "import/statement_samples.h"
#include "views/row_builder.h"

using namespace tovmira;
using namespace tovmira::import_test;

namespace {

StatementLayout Layout() {
    StatementLayout layout = SignedBankLayout();
    layout.headerLines = 0;
    return layout;
}

ImportJob Job(Books& books, const QString& line, const QList<ImportRule>& rules) {
    ImportJob job(line.toUtf8(), ImportBooksFor(books), Layout(), rules);
    job.Run();
    return job;
}

}  // namespace

// A rule without a category leaves it to the proposal for its accounts; a rule's
// own category stands; with the tax switch off nothing is proposed.
TEST(StatementProposal, RuleWithoutACategoryTakesTheProposal) {
    const struct {
        const char* name;
        const char* line;
        ImportRule rule;
        bool switchOn;
        int debit, credit;
        const char* taxCode;
    } cases[] = {
        {"paid out for an expense",
         "2026/04/01,ﾃﾞﾝｷﾀﾞｲ,-5500",
         {u"でんき"_qs, u"62"_qs, {}},
         true,
         62,
         1,
         "課仕10"},
        {"paid in for a sale",
         "2026/04/01,ｳﾘｱｹﾞ,5500",
         {u"うりあげ"_qs, u"40"_qs, {}},
         true,
         1,
         40,
         "課売10"},
        {"the rule's own category",
         "2026/04/01,ﾃﾞﾝｷﾀﾞｲ,-5500",
         {u"でんき"_qs, u"62"_qs, u"課仕 8"_qs},
         true,
         62,
         1,
         "課仕 8"},
        {"the switch off",
         "2026/04/01,ﾃﾞﾝｷﾀﾞｲ,-5500",
         {u"でんき"_qs, u"62"_qs, {}},
         false,
         62,
         1,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Books books = BooksWith();
        ImportBooks importBooks = ImportBooksFor(books);
        importBooks.taxCategoriesOn = c.switchOn;
        ImportJob job(QByteArray(c.line), importBooks, Layout(), {c.rule});
        job.Run();
        ASSERT_EQ(job.Lines().size(), 1);
        EXPECT_EQ(job.Lines()[0].status, LineStatus::Ready) << job.Lines()[0].reason.toStdString();
        EXPECT_EQ(job.Lines()[0].entry.taxCode, QString::fromUtf8(c.taxCode));
        EXPECT_EQ(job.Lines()[0].row, test::Row(u"2026/04/01"_qs, u"5500"_qs, c.debit, c.credit,
                                                QString::fromUtf8(c.line).section(u',', 1, 1),
                                                QString::fromUtf8(c.taxCode)));
    }
}

// Choosing the other account in the preview proposes as leaving that account field
// does: the debit side always sets the category, the credit side fills an empty one.
TEST(StatementProposal, ChoosingTheOtherAccountProposesTheCategory) {
    const struct {
        const char* name;
        const char* line;
        QList<std::pair<ImportJob::Column, const char*>> edits;
        const char* taxCode;
    } cases[] = {
        {"expense paid out", "2026/04/01,ｼﾊﾗｲ,-5500", {{ImportJob::Column::Debit, "62"}}, "課仕10"},
        {"sale paid in", "2026/04/01,ﾆﾕｳｷﾝ,5500", {{ImportJob::Column::Credit, "40"}}, "課売10"},
        {"no category for a transfer",
         "2026/04/01,ﾆﾕｳｷﾝ,5500",
         {{ImportJob::Column::Credit, "02"}},
         ""},
        {"debit changed: set again",
         "2026/04/01,ｼﾊﾗｲ,-5500",
         {{ImportJob::Column::Debit, "62"}, {ImportJob::Column::Debit, "40"}},
         "返売10"},
        {"credit changed: kept",
         "2026/04/01,ﾆﾕｳｷﾝ,5500",
         {{ImportJob::Column::Credit, "40"}, {ImportJob::Column::Credit, "62"}},
         "課売10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Books books = BooksWith();
        ImportJob job = Job(books, QString::fromUtf8(c.line), {});
        ASSERT_EQ(job.Lines().size(), 1);
        EXPECT_EQ(job.Lines()[0].status, LineStatus::Incomplete);
        for (const auto& [column, text] : c.edits) job.Edit(0, column, QString::fromUtf8(text));
        EXPECT_EQ(job.Lines()[0].status, LineStatus::Ready) << job.Lines()[0].reason.toStdString();
        EXPECT_EQ(job.Lines()[0].entry.taxCode, QString::fromUtf8(c.taxCode));
        EXPECT_TRUE(job.Lines()[0].row.endsWith(QString::fromUtf8(c.taxCode)));
    }
}

// Bank texts in half-width katakana have no small kana: a rule, a past row and a
// typed account name written with them match all the same.
TEST(StatementProposal, MatchingFoldsSmallKana) {
    const struct {
        const char* typed;
        const char* bank;
    } found[] = {
        {"デンリョク", "ﾄｳｷﾖｳﾃﾞﾝﾘﾖｸ"},
        {"きょう", "ﾄｳｷﾖｳ"},
        {"ヴァ", "ｳﾞｱ"},
        {"ヶ月", "ケ月"},
        {"きっぷ", "ｷﾂﾌﾟ"},
        {"ゎ", "ワ"},
    };
    for (const auto& c : found) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(FoldedForMatching(QString::fromUtf8(c.bank))
                        .contains(FoldedForMatching(QString::fromUtf8(c.typed))));
    }
    EXPECT_NE(FoldedForMatching(u"キヨウ"), FoldedForMatching(u"キユウ"));

    Books books = BooksWith(
        {test::Row(u"2026/03/31"_qs, u"8000"_qs, 62, 1, u"トウキョウデンリョク"_qs, u"課仕10"_qs)});
    const ImportJob byRule = Job(books, u"2026/04/01,ﾄｳｷﾖｳﾃﾞﾝﾘﾖｸ,-9000"_qs,
                                 {{u"デンリョク"_qs, u"62"_qs, u"課仕10"_qs}});
    EXPECT_EQ(byRule.Lines()[0].source, u"規則「デンリョク」"_qs);
    const ImportJob byPast = Job(books, u"2026/04/01,ﾄｳｷﾖｳﾃﾞﾝﾘﾖｸ,-9000"_qs, {});
    EXPECT_EQ(byPast.Lines()[0].source, u"過去の仕訳 2026/03/31"_qs);
    EXPECT_EQ(byPast.Lines()[0].status, LineStatus::Ready);
}
