// Importing bank and card statements: each layout's columns, the rules, the
// suggestions from past entries and the user's edits in the preview.
#include <gtest/gtest.h>

#include "import/import_fixture.h"
#include "import/statement_samples.h"
#include "views/row_builder.h"

using namespace tovmira;
using namespace tovmira::import_test;

namespace {

struct Expected {
    qsizetype number;
    LineStatus status;
    QString row;  // for a ready line
    QString reason;
};

void ExpectLines(const ImportJob& job, const QList<Expected>& expected) {
    ASSERT_EQ(job.Lines().size(), expected.size());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.number);
        const ImportLine* line = LineNumbered(job, e.number);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->status, e.status) << line->reason.toStdString();
        EXPECT_EQ(line->row, e.row);
        EXPECT_EQ(line->reason, e.reason);
    }
}

ImportJob StatementJob(Books& books, const QByteArray& bytes, const StatementLayout& layout) {
    ImportJob job(bytes, ImportBooksFor(books), layout, SampleRules());
    job.Run();
    return job;
}

const QString kChoose = QStringLiteral("相手科目を選んでください");

}  // namespace

// One signed amount column: minus is money paid out of the account. A rule names
// the account by number, a past entry suggests one, a line with neither waits for
// the user, and a bad date is refused even before an account is chosen.
TEST(StatementImport, SignedAmountColumnWithRulesAndSuggestions) {
    Books books = BooksWith(PastRows());
    ImportJob job = StatementJob(books, SignedBankStatement(), SignedBankLayout());
    EXPECT_EQ(job.encoding(), TextEncoding::Utf8);
    ExpectLines(
        job, {{2,
               LineStatus::Ready,
               test::Row(u"2026/04/01"_qs, u"5500"_qs, 62, 1, u"ﾃﾞﾝｷﾘｮｳｷﾝ 4ｶﾞﾂ"_qs, u"課仕10"_qs),
               {}},
              {3,
               LineStatus::Ready,
               test::Row(u"2026/04/02"_qs, u"20000"_qs, 0, 1, u"ATM ﾋｷﾀﾞｼ"_qs),
               {}},
              {4, LineStatus::Incomplete, {}, kChoose},
              {5, LineStatus::Refused, {}, QStringLiteral("無効な日付です！")}});
    EXPECT_EQ(job.Lines()[0].source, QStringLiteral("規則「でんき」"));
    EXPECT_EQ(job.Lines()[1].source, QStringLiteral("過去の仕訳 2026/03/02"));

    // The user chooses the account the preview left open, and the category for it
    // is proposed as posting proposes it.
    job.Edit(2, ImportJob::Column::Credit, QStringLiteral("40"));
    EXPECT_EQ(job.Lines()[2].status, LineStatus::Ready);
    EXPECT_EQ(job.Lines()[2].row,
              test::Row(u"2026/04/03"_qs, u"110000"_qs, 1, 40, u"ｶ)ﾄｳｷｮｳｼｮｳｼﾞ"_qs, u"課売10"_qs));
    // And mends the date of the refused line; the account is then still to choose.
    job.Edit(3, ImportJob::Column::Date, QStringLiteral("2026/04/30"));
    EXPECT_EQ(job.Lines()[3].status, LineStatus::Incomplete);
    EXPECT_EQ(job.Rows(false).size(), 3);
}

// Separate columns for money paid out and in; the bank's CP932 and its 20260405
// dates; a rule written in hiragana finds a description in half-width katakana.
TEST(StatementImport, SeparateOutAndInColumns) {
    Books books = BooksWith(PastRows());
    const ImportJob job = StatementJob(books, TwoColumnBankStatement(), TwoColumnBankLayout());
    EXPECT_EQ(job.encoding(), TextEncoding::Cp932);
    ExpectLines(job,
                {{2,
                  LineStatus::Ready,
                  test::Row(u"2026/04/05"_qs, u"1100"_qs, 74, 1, u"ﾌﾘｺﾐﾃｽｳﾘｮｳ"_qs, u"課仕10"_qs),
                  {}},
                 {3,
                  LineStatus::Ready,
                  test::Row(u"2026/04/06"_qs, u"33000"_qs, 1, 8, u"ｳﾘｶｹｷﾝ ﾆｭｳｷﾝ"_qs),
                  {}},
                 // The month in the description does not keep the rent's entry from
                 // being found.
                 {4,
                  LineStatus::Ready,
                  test::Row(u"2026/04/07"_qs, u"80000"_qs, 61, 1, u"ﾔﾁﾝ 5ｶﾞﾂﾌﾞﾝ"_qs, u"課仕10"_qs),
                  {}}});
}

// A card statement with a block of lines before the entries: charges are
// positive, a refund negative; the suggestion comes from a row of another account
// whose description the line's holds.
TEST(StatementImport, CardStatementWithAHeaderBlock) {
    Books books = BooksWith(PastRows());
    const ImportJob job = StatementJob(books, CardStatement(), CardLayout());
    ExpectLines(
        job,
        {{5,
          LineStatus::Ready,
          test::Row(u"2026/04/10"_qs, u"3980"_qs, 70, 27, u"ｱﾏｿﾞﾝ ﾏｰｹｯﾄﾌﾟﾚｲｽ"_qs, u"課仕10"_qs),
          {}},
         {6,
          LineStatus::Ready,
          test::Row(u"2026/04/12"_qs, u"1500"_qs, 64, 27, u"JR東日本 モバイルSuica"_qs,
                    u"課仕10"_qs),
          {}},
         {7,
          LineStatus::Ready,
          test::Row(u"2026/04/15"_qs, u"980"_qs, 27, 70, u"アマゾン 返品"_qs, u"課仕10"_qs),
          {}}});
}

TEST(StatementImport, ReadsTheAmountsStatementsWrite) {
    const struct {
        const char* text;
        const char* plain;
        bool negative;
    } cases[] = {
        {"1,234", "1234", false},    {"￥1,234", "1234", false}, {"1,234円", "1234", false},
        {"-1,234", "1234", true},    {"△1,234", "1234", true},   {"(500)", "500", true},
        {"１２３４", "1234", false}, {"abc", "abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool negative = false;
        EXPECT_EQ(StatementAmount(QString::fromUtf8(c.text), negative), QString::fromUtf8(c.plain));
        EXPECT_EQ(negative, c.negative);
    }
}

// A line without the columns the layout names is refused, not read short.
TEST(StatementImport, LineWithoutTheLayoutsColumnsIsRefused) {
    Books books = BooksWith();
    const ImportJob job = StatementJob(
        books, QByteArray("\xE6\x97\xA5,\xE6\x91\x98\n2026/04/01,x\n"), SignedBankLayout());
    ExpectLines(
        job,
        {{2, LineStatus::Refused, {}, QStringLiteral("項目が足りません（2項目、3項目必要）")}});
}

// A line with more filled fields than the statement's other lines is refused (an
// amount with a comma outside quotes is two fields); empty fields at the end of a
// line, a quoted comma and the header lines count for nothing.
TEST(StatementImport, LineWithMoreFieldsThanTheOthersIsRefused) {
    StatementLayout layout = SignedBankLayout();  // date, description, amount; a header line
    const struct {
        const char* name;
        const char* line;
        const char* reason;  // nullptr: read
    } cases[] = {
        {"as the others", "2026/04/02,ﾃﾞﾝｷ,-100,5", nullptr},
        {"empty fields at the end", "2026/04/02,ﾃﾞﾝｷ,-100,5,,", nullptr},
        {"a quoted comma", "2026/04/02,\"ﾃﾞﾝｷ,ｶﾞｽ\",\"-1,100\",5", nullptr},
        {"a comma outside quotes", "2026/04/02,ﾃﾞﾝｷ,-1,100,5",
         "項目が多すぎます（5項目、ほかの行は4項目）"},
        {"a field after blanks", "2026/04/02,ﾃﾞﾝｷ,-100,5, ,x",
         "項目が多すぎます（6項目、ほかの行は4項目）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Books books = BooksWith();
        const QString other = QStringLiteral("2026/04/01,ﾃﾞﾝｷ,-100,5");
        const ImportJob job =
            StatementJob(books,
                         Utf8Lines({QStringLiteral("日付,摘要,金額,残高,メモ,区分,番号"), other,
                                    QString::fromUtf8(c.line), other}),
                         layout);
        const ImportLine* line = LineNumbered(job, 3);
        ASSERT_NE(line, nullptr);
        if (c.reason) {
            EXPECT_EQ(line->status, LineStatus::Refused);
            EXPECT_EQ(line->reason, QString::fromUtf8(c.reason));
        } else {
            EXPECT_NE(line->status, LineStatus::Refused) << line->reason.toStdString();
        }
    }
}
