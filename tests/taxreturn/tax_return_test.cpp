#include "taxreturn/tax_return.h"

#include <gtest/gtest.h>

#include <map>

#include "taxreturn/tax_return_output.h"
#include "taxreturn/worked_example.h"

using namespace tovmira;
using namespace tovmira::taxreturn;

namespace {

const TaxReturnPeriod kYear2026{QDate(2026, 1, 1), QDate(2026, 12, 31)};

TaxReturnSettings Method(TaxReturnMethod method, int businessClass = 0) {
    TaxReturnSettings settings;
    settings.method = method;
    settings.businessClass = businessClass;
    return settings;
}

// Checks each label's amount on the sheet.
void ExpectLines(const TaxReturnSheet& sheet, const std::map<QString, QString>& expected) {
    for (const auto& [label, value] : expected)
        EXPECT_EQ(sheet.Value(label), value) << label.toStdString();
}

QString Sales(const char* date, const char* amount, const char16_t* code) {
    return test::Row(QString::fromLatin1(date), QString::fromLatin1(amount), 0, 40,
                     QStringLiteral("売上"), QString::fromUtf16(code));
}

QString Purchase(const char* date, const char* amount, const char16_t* code) {
    return test::Row(QString::fromLatin1(date), QString::fromLatin1(amount), 51, 0,
                     QStringLiteral("仕入"), QString::fromUtf16(code));
}

}  // namespace

TEST(TaxReturn, WorkedExampleByTheThreeMethods) {
    const Journal journal = test::JournalOf(test::WorkedExampleRows());
    const std::map<QString, QString> common = {
        {"課税標準額（10%）", "5000000"}, {"課税標準額（8%）", "1000000"},
        {"課税標準額", "6000000"},        {"消費税額（10%）", "390000"},
        {"消費税額（8%）", "62400"},      {"消費税額", "452400"},
        {"返還等対価に係る税額", "3900"}, {"貸倒れに係る税額", "0"},
        {"控除不足還付税額", "0"},        {"中間納付税額", "0"},
    };
    const struct {
        const char* what;
        TaxReturnSettings settings;
        std::map<QString, QString> lines;
    } cases[] = {
        {"general",
         Method(TaxReturnMethod::General),
         {{"課税仕入に係る消費税額（10%）", "156000"},
          {"課税仕入に係る消費税額（8%）", "31200"},
          {"経過措置の控除税額（10%・控除80%）", "6240"},
          {"経過措置の控除税額（10%・控除70%）", "5460"},
          {"課税売上割合（%）", "100"},
          {"控除対象仕入税額", "198900"},
          {"控除税額小計", "202800"},
          {"差引税額", "249600"},
          {"納付税額", "249600"},
          {"譲渡割額（納税額）", "70400"},
          {"納付譲渡割額", "70400"},
          {"消費税及び地方消費税の合計税額", "320000"}}},
        {"20 % special rule",
         Method(TaxReturnMethod::Special20),
         {{"控除対象仕入税額", "358800"},
          {"控除税額小計", "362700"},
          {"差引税額", "89700"},
          {"譲渡割額（納税額）", "25300"},
          {"消費税及び地方消費税の合計税額", "115000"}}},
        {"simplified, class 5",
         Method(TaxReturnMethod::Simplified, 5),
         {{"みなし仕入率（%）", "50"},
          {"控除対象仕入税額", "224250"},
          {"控除税額小計", "228150"},
          {"差引税額", "224200"},
          {"譲渡割額（納税額）", "63200"},
          {"消費税及び地方消費税の合計税額", "287400"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TaxReturnSheet sheet = ComputeTaxReturn(journal, kYear2026, c.settings);
        ExpectLines(sheet, common);
        ExpectLines(sheet, c.lines);
        EXPECT_TRUE(sheet.warnings.isEmpty()) << sheet.warnings.join(u'\n').toStdString();
        EXPECT_TRUE(sheet.limits.join(u' ').contains(u"割戻し計算"));
    }
}

TEST(TaxReturn, PeriodLimitsTheRowsAndTheJournalGivesTheDefaultPeriod) {
    const Journal journal = test::JournalOf(test::WorkedExampleRows());
    const std::optional<TaxReturnPeriod> whole = JournalPeriod(journal);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->from, QDate(2026, 1, 31));
    EXPECT_EQ(whole->to, QDate(2026, 12, 25));
    EXPECT_FALSE(JournalPeriod(Journal()));

    // From February on, the 10 % sales of January are not counted.
    const TaxReturnSheet sheet = ComputeTaxReturn(journal, {QDate(2026, 2, 1), QDate(2026, 12, 31)},
                                                  Method(TaxReturnMethod::Special20));
    EXPECT_EQ(sheet.Value(u"課税標準額（10%）"), u"0");
    EXPECT_EQ(sheet.Value(u"課税標準額（8%）"), u"1000000");
}

// Sales 1,100,000 at 10 % against non-taxable sales: at 95 % the purchases are
// deducted in full, below it in proportion (purchase tax 39,000).
TEST(TaxReturn, RatioBelowNinetyFivePercentDeductsInProportion) {
    const struct {
        const char* nonTaxable;
        const char* ratio;
        const char* deductible;
        const char* netTax;
        bool proportional;
    } cases[] = {
        {"0", "100", "39000", "39000", false},
        // 1,000,000 / 1,052,631 is just above 95 %; 1,000,000 / 1,052,632 just below.
        {"52631", "95", "39000", "39000", false},
        {"52632", "94.99", "37049", "40900", true},
        {"100000", "90.9", "35454", "42500", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nonTaxable);
        Journal journal = test::JournalOf({Sales("2026/04/01", "1100000", u"課売10"),
                                           Purchase("2026/04/02", "550000", u"課仕10")});
        journal.Append(test::Row(QStringLiteral("2026/04/03"), QString::fromLatin1(c.nonTaxable), 0,
                                 46, QStringLiteral("受取利息"), QStringLiteral("非売")));
        const TaxReturnSheet sheet =
            ComputeTaxReturn(journal, kYear2026, Method(TaxReturnMethod::General));
        EXPECT_EQ(sheet.Value(u"課税売上割合（%）"), QString::fromLatin1(c.ratio));
        EXPECT_EQ(sheet.Value(u"控除対象仕入税額"), QString::fromLatin1(c.deductible));
        EXPECT_EQ(sheet.Value(u"差引税額"), QString::fromLatin1(c.netTax));
        EXPECT_EQ(sheet.warnings.join(u' ').contains(u"一括比例配分方式"), c.proportional);
    }
}

// Over 500 million yen of taxable sales a year the purchases are deducted in
// proportion even with a ratio of 95 % or more; a half year counts twice.
TEST(TaxReturn, LargeSalesDeductInProportionConvertedToAYear) {
    const struct {
        TaxReturnPeriod period;
        const char* sales;
        bool proportional;
    } cases[] = {
        {kYear2026, "550000000", false},                               // 500,000,000 net: not above
        {kYear2026, "550001100", true},                                // 500,001,000 net
        {{QDate(2026, 1, 1), QDate(2026, 6, 30)}, "330000000", true},  // 300 M in six months
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sales);
        const Journal journal =
            test::JournalOf({Sales("2026/04/01", c.sales, u"課売10"),
                             Purchase("2026/04/02", "110000000", u"課仕10"),
                             test::Row(QStringLiteral("2026/04/03"), QStringLiteral("1000000"), 0,
                                       46, QStringLiteral("受取利息"), QStringLiteral("非売"))});
        const TaxReturnSheet sheet =
            ComputeTaxReturn(journal, c.period, Method(TaxReturnMethod::General));
        const bool full = sheet.Value(u"控除対象仕入税額") == u"7800000";
        EXPECT_EQ(full, !c.proportional) << sheet.Value(u"控除対象仕入税額").toStdString();
        EXPECT_EQ(sheet.warnings.join(u' ').contains(u"5億円"), c.proportional);
    }
}

// Deductions beyond the output tax are refunded, the local tax with them.
TEST(TaxReturn, DeductionsBeyondTheOutputTaxAreRefunded) {
    const Journal journal = test::JournalOf(
        {Sales("2026/04/01", "1100000", u"課売10"), Purchase("2026/04/02", "3300000", u"課仕10")});
    const TaxReturnSheet sheet =
        ComputeTaxReturn(journal, kYear2026, Method(TaxReturnMethod::General));
    ExpectLines(sheet, {{"消費税額", "78000"},
                        {"控除対象仕入税額", "234000"},
                        {"控除不足還付税額", "156000"},
                        {"差引税額", "0"},
                        {"納付税額", "0"},
                        {"課税標準となる消費税額（控除不足還付税額）", "156000"},
                        {"譲渡割額（還付額）", "44000"},
                        {"譲渡割額（納税額）", "0"},
                        {"消費税及び地方消費税の合計税額", "-200000"}});
}

// Interim payments above the tax due come back; nothing is payable.
TEST(TaxReturn, InterimPaymentsLargerThanTheTaxAreRefunded) {
    TaxReturnSettings settings = Method(TaxReturnMethod::General);
    settings.interimNational = 300000;
    settings.interimLocal = 80000;
    const TaxReturnSheet sheet =
        ComputeTaxReturn(test::JournalOf(test::WorkedExampleRows()), kYear2026, settings);
    ExpectLines(sheet, {{"差引税額", "249600"},
                        {"中間納付税額", "300000"},
                        {"納付税額", "0"},
                        {"中間納付還付税額", "50400"},
                        {"譲渡割額（納税額）", "70400"},
                        {"中間納付譲渡割額", "80000"},
                        {"納付譲渡割額", "0"},
                        {"中間納付還付譲渡割額", "9600"},
                        {"消費税及び地方消費税の合計税額", "-60000"}});
}

// Returns on purchases without an invoice take back the share of their own date;
// returns beyond the purchases become the over-deduction adjustment.
TEST(TaxReturn, ReturnsOnPurchasesReduceTheDeductionAtTheirDatesShare) {
    const struct {
        const char* what;
        QStringList rows;
        const char* deductible;
        const char* overDeduction;
    } cases[] = {
        {"a transitional return in November",
         {Sales("2026/04/01", "1100000", u"課売10"), Purchase("2026/05/01", "110000", u"経仕10"),
          test::Row(QStringLiteral("2026/11/01"), QStringLiteral("11000"), 0, 51,
                    QStringLiteral("値引"), QStringLiteral("経返10"))},
         "5694",  // 7,800 × 80 % − 780 × 70 %
         "0"},
        {"8 % purchases and their return",
         {Sales("2026/04/01", "1100000", u"課売10"), Purchase("2026/05/01", "108000", u"経仕 8"),
          test::Row(QStringLiteral("2026/05/02"), QStringLiteral("10800"), 0, 51,
                    QStringLiteral("値引"), QStringLiteral("返仕 8"))},
         "4368",  // 6,240 × 80 % − 624
         "0"},
        {"returns beyond the purchases",
         {Sales("2026/04/01", "1100000", u"課売10"),
          test::Row(QStringLiteral("2026/05/02"), QStringLiteral("22000"), 0, 51,
                    QStringLiteral("値引"), QStringLiteral("返仕10"))},
         "0",
         "1560"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TaxReturnSheet sheet =
            ComputeTaxReturn(test::JournalOf(c.rows), kYear2026, Method(TaxReturnMethod::General));
        EXPECT_EQ(sheet.Value(u"控除対象仕入税額"), QString::fromLatin1(c.deductible));
        EXPECT_EQ(sheet.Value(u"控除過大調整税額"), QString::fromLatin1(c.overDeduction));
    }
}

// A method outside the time it applies to is computed, with a warning.
TEST(TaxReturn, SpecialRulesOutsideTheirYearsAreWarnedAbout) {
    const Journal journal = test::JournalOf(test::WorkedExampleRows());
    const struct {
        TaxReturnMethod method;
        TaxReturnPeriod period;
        bool outside;
        const char* deductible;
    } cases[] = {
        {TaxReturnMethod::Special20, kYear2026, false, "358800"},
        {TaxReturnMethod::Special20, {QDate(2026, 10, 1), QDate(2027, 9, 30)}, true, "0"},
        {TaxReturnMethod::Special30, {QDate(2027, 1, 1), QDate(2027, 12, 31)}, false, "0"},
        {TaxReturnMethod::Special30, kYear2026, true, "313950"},
    };
    for (const auto& c : cases) {
        const TaxReturnSheet sheet = ComputeTaxReturn(journal, c.period, Method(c.method));
        const QString warnings = sheet.warnings.join(u' ');
        SCOPED_TRACE(warnings.toStdString());
        EXPECT_EQ(warnings.contains(u"この期間には当たりません"), c.outside);
        EXPECT_EQ(sheet.Value(u"控除対象仕入税額"), QString::fromLatin1(c.deductible));
    }
}

TEST(TaxReturn, CsvLinesAreTheLabelAndAmountOfEveryFigureLine) {
    const TaxReturnSheet sheet = ComputeTaxReturn(test::JournalOf(test::WorkedExampleRows()),
                                                  kYear2026, Method(TaxReturnMethod::General));
    const QStringList lines = TaxReturnCsvLines(sheet);
    ASSERT_EQ(lines.size(), sheet.Figures().size() + 1);
    EXPECT_EQ(lines[0], u"項目,金額");
    EXPECT_TRUE(lines.contains(u"控除対象仕入税額,198900"));
    EXPECT_EQ(lines.last(), u"消費税及び地方消費税の合計税額,320000");
    // Every label is one the sheet holds once.
    QStringList labels;
    for (const TaxReturnLine& line : sheet.Figures()) labels << line.label;
    labels.removeDuplicates();
    EXPECT_EQ(labels.size(), sheet.Figures().size());
}
