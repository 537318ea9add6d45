#include "output/tax_figures.h"

#include <gtest/gtest.h>

#include <map>

#include "books/account_chart.h"
#include "books/journal_row.h"

using namespace tovmira;

namespace {

QString Row(QDate date, const QString& amount, QStringView code) {
    return journal_row::Build({date, amount, AccountItemText(0, u"現金"), QStringLiteral("x"),
                               AccountItemText(40, u"売上高１"), code.toString()});
}

Journal JournalOf(const QList<QString>& rows) {
    Journal journal;
    for (const QString& row : rows) journal.Append(row);
    return journal;
}

// Figure number -> total text.
std::map<int, QString> Totals(const TaxFigures& figures) {
    std::map<int, QString> totals;
    for (const TaxFigure& figure : figures) totals[figure.number] = figure.TotalText();
    return totals;
}

const QDate kDay(2024, 4, 1);

}  // namespace

TEST(TaxFigures, EveryCodeCountsInItsFigureAndOldCodesWithTheReducedRate) {
    struct Case {
        const char16_t* code;
        int figure;  // 0: counted nowhere
    };
    const Case cases[] = {{u"課仕10", 1},  {u"課仕 8", 11}, {u"課売10", 2},   {u"課売 8", 12},
                          {u"非売", 3},    {u"免売", 4},    {u"返仕10", 5},   {u"返仕 8", 15},
                          {u"返売10", 6},  {u"返売 8", 16}, {u"貸倒10", 7},   {u"貸倒 8", 17},
                          {u"課仕", 11},   {u"課売", 12},   {u"返仕", 15},    {u"返売", 16},
                          {u"貸倒", 17},   {u"外", 0},      {u"外　", 0},     {u"課仕8", 0},
                          {u"課仕10 ", 0}, {u"非売 8", 0},  {u"課仕１０", 0}, {u"経仕10", 8},
                          {u"経仕 8", 18}, {u"経返10", 9},  {u"経返 8", 19},  {u"経仕", 0},
                          {u"経返", 0},    {u"回収10", 10}, {u"回収 8", 20},  {u"回収", 0}};
    for (const Case& c : cases) {
        const QString code = QString::fromUtf16(c.code);
        const std::map<int, QString> totals =
            Totals(ComputeTaxFigures(JournalOf({Row(kDay, "1500", code)}), u"2024/04/01"));
        for (const auto& [number, total] : totals)
            EXPECT_EQ(total, number == c.figure ? u"1500" : u"0")
                << code.toStdString() << " figure " << number;
    }
}

TEST(TaxFigures, WindowOrderCaptionsAndAnEmptyJournal) {
    const TaxFigures figures = ComputeTaxFigures(Journal(), QString());
    const int order[] = {2, 12, 6, 16, 1, 11, 5, 15, 7, 17, 3, 4};
    for (int i = 0; i < kTaxFigureCount; ++i) {
        EXPECT_EQ(figures[i].number, order[i]);
        EXPECT_EQ(figures[i].TotalText(), u"0");
        EXPECT_EQ(figures[i].Caption().size(), 15);
    }
    EXPECT_EQ(figures[2].Caption(), QStringLiteral("売上対価の返還等の金額　10%"));
    EXPECT_EQ(figures[5].Caption(), QStringLiteral("課税仕入の金額　　　　　 8%"));
    EXPECT_EQ(figures[10].Caption(), QStringLiteral("非課税売上高　　　　　　   "));
}

TEST(TaxFigures, EachAmountIsRoundedHalfToEvenBeforeItIsAdded) {
    struct Case {
        QList<QString> amounts;
        const char16_t* total;
    };
    const Case cases[] = {
        // Added first and rounded after, these would make 0.0001.
        {{"0.00005", "0.00005"}, u"0"}, {{"0.00015", "0.00025"}, u"0.0004"},
        {{"1.000051"}, u"1.0001"},      {{"-0.00015"}, u"-0.0002"},
        {{"1000", "-300"}, u"700"},     {{"-300"}, u"-300"},
        {{"12.5", "0.25"}, u"12.75"},
    };
    for (const Case& c : cases) {
        QList<QString> rows;
        for (const QString& amount : c.amounts) rows.append(Row(kDay, amount, u"課売10"));
        EXPECT_EQ(ComputeTaxFigures(JournalOf(rows), u"2024/04/01")[0].TotalText(), c.total)
            << c.amounts.join(u' ').toStdString();
    }
}

TEST(TaxFigures, PeriodEndCountsRowsOnOrBeforeItsDay) {
    QString undated = Row(kDay, "1", u"課売10");
    undated.replace(0, 10, QStringLiteral("2024/13/01"));
    // Out of date order, with two rows of one date next to each other.
    const Journal journal = JournalOf({Row(QDate(2024, 4, 30), "10", u"課売10"),
                                       Row(QDate(2024, 5, 1), "100", u"課売10"),
                                       Row(QDate(2024, 5, 1), "1000", u"課売10"),
                                       Row(QDate(2024, 4, 2), "10000", u"課売10"), undated});
    struct Case {
        const char16_t* periodEnd;
        const char16_t* total;
    };
    const Case cases[] = {
        {u"2024/04/30", u"10010"}, {u"2024/4/30", u"10010"},  {u"2024/05/01", u"11110"},
        {u"2024/04/01", u"0"},     {u"2024/04/02", u"10000"}, {u"", u"11111"},
        {u"not a date", u"11111"}, {u"2024/02/30", u"11111"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeTaxFigures(journal, QStringView(c.periodEnd))[0].TotalText(), c.total)
            << QString::fromUtf16(c.periodEnd).toStdString();
}

TEST(TaxFigures, TheFourTransitionalFiguresFollowTheTwelveAndMarkTheBooks) {
    const TaxFigures figures = ComputeTaxFigures(Journal(), QString());
    const int order[] = {8, 18, 9, 19};
    for (int i = 0; i < kTransitionalTaxFigureCount; ++i) {
        EXPECT_EQ(figures[kTaxFigureCount + i].number, order[i]);
        EXPECT_EQ(figures[kTaxFigureCount + i].Caption().size(), 15);
    }
    EXPECT_EQ(figures[kTaxFigureCount].Caption(), QStringLiteral("経過措置分の課税仕入　　10%"));
    EXPECT_EQ(figures[kTaxFigureCount + 3].Caption(),
              QStringLiteral("経過措置分の仕入返還等　 8%"));

    EXPECT_FALSE(CarriesTransitionalCodes(JournalOf({Row(kDay, "1", u"課仕10")})));
    EXPECT_TRUE(CarriesTransitionalCodes(
        JournalOf({Row(kDay, "1", u"課仕10"), Row(kDay, "1", u"経返 8")})));
    EXPECT_FALSE(CarriesTransitionalCodes(JournalOf({Row(kDay, "1", u"回収10")})));
}

// The two figures of recovered bad debts come last and are shown only for books
// that carry their codes; books without the later codes show the twelve alone.
TEST(TaxFigures, TheTwoRecoveryFiguresComeLastAndWidenTheWindowOnlyWhenUsed) {
    const TaxFigures figures = ComputeTaxFigures(Journal(), QString());
    EXPECT_EQ(figures[16].number, 10);
    EXPECT_EQ(figures[17].number, 20);
    EXPECT_EQ(figures[16].Caption(), QStringLiteral("貸倒回収の金額　　　　　10%"));
    EXPECT_EQ(figures[17].Caption(), QStringLiteral("貸倒回収の金額　　　　　 8%"));

    const struct {
        QList<const char16_t*> codes;
        int shown;
    } cases[] = {
        {{}, 12},          {{u"課仕10", u"貸倒 8"}, 12}, {{u"課仕10", u"経仕10"}, 16},
        {{u"回収 8"}, 18}, {{u"経返10", u"回収10"}, 18},
    };
    for (const auto& c : cases) {
        QList<QString> rows;
        for (const char16_t* code : c.codes) rows << Row(kDay, "1", QString::fromUtf16(code));
        EXPECT_EQ(ShownTaxFigureCount(JournalOf(rows)), c.shown) << rows.size();
    }
}
