#include "search/range_filter.h"

#include <gtest/gtest.h>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "search/range_search_form.h"

using namespace tovmira;

namespace {

QString Row(int day, const char* amount, int debit, int credit) {
    const AccountChart chart = AccountChart::BuiltIn();
    return journal_row::Build({QDate(2024, 4, day),
                               QString::fromLatin1(amount),
                               AccountItemText(debit, chart.accounts[debit].name),
                               QStringLiteral("摘要"),
                               AccountItemText(credit, chart.accounts[credit].name),
                               {}});
}

}  // namespace

TEST(RangeSearch, ListsTheMatchesInJournalOrderWithTheirTotalsBySide) {
    Journal journal;
    journal.Append(Row(1, "1000", 0, 40));
    journal.Append(Row(2, "250.5", 61, 0));
    journal.Append(Row(3, "99", 61, 1));
    journal.Append(Row(4, "-30", 1, 0));
    RangeFilter filter;
    filter.account = 0;
    const RangeSearchResult found = SearchJournalByRange(journal, filter);
    EXPECT_EQ(found.rows, (std::vector<qsizetype>{0, 1, 3}));
    EXPECT_EQ(found.total.ToText(), QStringLiteral("1220.5"));
    EXPECT_EQ(found.debitTotal.ToText(), QStringLiteral("1000"));
    EXPECT_EQ(found.creditTotal.ToText(), QStringLiteral("220.5"));

    filter = {};
    filter.from = QDate(2024, 4, 2);
    filter.to = QDate(2024, 4, 3);
    const RangeSearchResult dated = SearchJournalByRange(journal, filter);
    EXPECT_EQ(dated.rows, (std::vector<qsizetype>{1, 2}));
    EXPECT_EQ(dated.total.ToText(), QStringLiteral("349.5"));
}

TEST(RangeSearch, DateBoundsReadEveryDateFormAndPassNoRowWithoutADate) {
    const QString base = Row(5, "100", 0, 40);
    const struct {
        QString date;  // the row's first ten characters
        bool matches;  // with a bound of 2024/04/05 on both sides
    } cases[] = {
        {QStringLiteral("2024/04/05"), true},  {QStringLiteral("2024/4/5  "), true},
        {QStringLiteral(" 2024/4/5 "), true},  {QStringLiteral("2024/04/06"), false},
        {QStringLiteral("2024/02/30"), false}, {QStringLiteral("2024/0４/05"), false},
        {QStringLiteral("          "), false}, {QStringLiteral("ｷｵｸ       "), false},
    };
    RangeFilter filter;
    filter.from = filter.to = QDate(2024, 4, 5);
    const RangeMatcher matcher(filter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        EXPECT_EQ(matcher.Matches(QString(base).replace(0, 10, c.date)), c.matches);
    }
    EXPECT_FALSE(matcher.Matches(QStringLiteral("2024/04/0")));
    EXPECT_TRUE(RangeMatcher(RangeFilter{}).Matches(QString()));
}

TEST(RangeSearch, AmountBoundsTakeTheFormsTheUserTypes) {
    const struct {
        const char16_t* text;
        const char* value;  // nullptr when refused
    } cases[] = {
        {u"1500", "1500"},   {u" 1,500 ", "1500"}, {u"１５００", "1500"},
        {u"-12.5", "-12.5"}, {u"+3", "3"},         {u".5", "0.5"},
        {u"", nullptr},      {u"-", nullptr},      {u"12a", nullptr},
        {u"1.2.3", nullptr}, {u"1e5", nullptr},    {u"123456789012345", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const std::optional<Fixed4> value = ParseAmountBound(QString::fromUtf16(c.text));
        if (!c.value) {
            EXPECT_FALSE(value);
        } else {
            ASSERT_TRUE(value);
            EXPECT_EQ(value->ToText(), QString::fromLatin1(c.value));
        }
    }
}

TEST(RangeSearch, WindowFieldsBecomeAFilterOrSayWhichFieldIsWrong) {
    const QDate today(2024, 6, 15);
    RangeSearchInputs inputs;
    inputs.from = QStringLiteral("4/1");
    inputs.to = QStringLiteral("２０２４／４／３０");
    inputs.min = QStringLiteral("1,000");
    inputs.account = 61;
    inputs.text = QStringLiteral("家賃");
    const RangeSearchRequest request = ReadRangeSearch(inputs, today);
    ASSERT_TRUE(request.filter) << request.problem.toStdString();
    EXPECT_EQ(request.filter->from, QDate(2024, 4, 1));
    EXPECT_EQ(request.filter->to, QDate(2024, 4, 30));
    EXPECT_EQ(request.filter->min, Fixed4::FromText(u"1000"));
    EXPECT_FALSE(request.filter->max);
    EXPECT_EQ(request.filter->account, 61);
    EXPECT_EQ(request.filter->text, QStringLiteral("家賃"));

    EXPECT_TRUE(ReadRangeSearch({}, today).filter->IsEmpty());
    inputs.to = QStringLiteral("4/31");
    EXPECT_EQ(ReadRangeSearch(inputs, today).problem,
              QStringLiteral("終了日が日付ではありません：4/31"));
    inputs.to.clear();
    inputs.max = QStringLiteral("千円");
    EXPECT_EQ(ReadRangeSearch(inputs, today).problem,
              QStringLiteral("金額の上限が数値ではありません：千円"));
}

TEST(RangeSearch, SummaryGroupsTheThousands) {
    RangeSearchResult result;
    result.rows = {1, 2, 3};
    result.total = Fixed4::FromText(u"-1234567.5");
    result.debitTotal = Fixed4::FromText(u"1000");
    result.creditTotal = Fixed4::FromText(u"999");
    EXPECT_EQ(RangeSearchSummary(result, false),
              QStringLiteral("該当 3 件　金額合計 -1,234,567.5"));
    EXPECT_EQ(RangeSearchSummary(result, true),
              QStringLiteral("該当 3 件　金額合計 -1,234,567.5　（借方 1,000　貸方 999）"));
}

// The date fields' examples are of the books' own year, read back as the month they
// show; a journal without dated rows shows today's month.
TEST(RangeSearch, DateExamplesComeFromTheBooksFirstMonth) {
    const QDate today(2026, 2, 10);
    Journal journal;
    EXPECT_EQ(DateExamplesOf(journal, today).from, QStringLiteral("2026/2/1"));
    EXPECT_EQ(DateExamplesOf(journal, today).to, QStringLiteral("2026/2/28"));
    journal.Append(QStringLiteral("not a row"));
    journal.Append(Row(9, "100", 0, 40));
    const RangeSearchDateExamples examples = DateExamplesOf(journal, today);
    EXPECT_EQ(examples.from, QStringLiteral("2024/4/1"));
    EXPECT_EQ(examples.to, QStringLiteral("2024/4/30"));
    RangeSearchInputs inputs;
    inputs.from = examples.from;
    inputs.to = examples.to;
    const RangeSearchRequest request = ReadRangeSearch(inputs, today);
    ASSERT_TRUE(request.filter);
    EXPECT_EQ(request.filter->from, QDate(2024, 4, 1));
    EXPECT_EQ(request.filter->to, QDate(2024, 4, 30));
}
