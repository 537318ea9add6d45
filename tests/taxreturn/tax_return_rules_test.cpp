// The return in the cases a small business meets beyond the worked example; every
// expected figure is worked out by hand from the law in the comment beside it.
#include <gtest/gtest.h>

#include <map>

#include "taxreturn/tax_return.h"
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

void ExpectLines(const TaxReturnSheet& sheet, const std::map<QString, QString>& expected) {
    for (const auto& [label, value] : expected)
        EXPECT_EQ(sheet.Value(label), value) << label.toStdString();
}

QString Coded(const char* date, const char* amount, int debit, int credit, const char16_t* code,
              const char16_t* description = u"摘要") {
    return test::Row(QString::fromLatin1(date), QString::fromLatin1(amount), debit, credit,
                     QString::fromUtf16(description), QString::fromUtf16(code));
}

}  // namespace

// A corporation's first period of exactly six months, 2026/04/15-2026/10/14:
// taxable sales 286,000,000 incl. tax = 260,000,000 net; non-taxable 5,000,000;
// purchases 110,000,000 incl. tax, their tax 110,000,000 × 7.8/110 = 7,800,000.
// Six months by the law, so 260,000,000 × 12/6 = 520,000,000 a year, over 500
// million: the proportional method, although 260/265 = 98.11 % is above 95 %.
//   deductible  7,800,000 × 260,000,000 / 265,000,000 = 7,652,830.18 -> 7,652,830
//   tax         260,000,000 × 7.8 % = 20,280,000
//   net tax     20,280,000 - 7,652,830 = 12,627,170 -> 12,627,100
// Divided by seven (the calendar months touched) it would have been 445,714,285,
// a full deduction and a net tax of 12,480,000.
TEST(TaxReturnRules, ShortPeriodOfSixMonthsIsConvertedByTheLawsMonths) {
    const Journal journal = test::JournalOf({
        Coded("2026/05/01", "286000000", 0, 40, u"課売10"),
        Coded("2026/05/02", "5000000", 0, 46, u"非売"),
        Coded("2026/05/03", "110000000", 51, 0, u"課仕10"),
    });
    const TaxReturnSheet sheet =
        ComputeTaxReturn(journal, {QDate(2026, 4, 15), QDate(2026, 10, 14)},
                         Method(TaxReturnMethod::General), kCorporate);
    ExpectLines(sheet, {{"課税期間の月数", "6"},
                        {"課税売上高（年換算）", "520000000"},
                        {"課税資産の譲渡等の対価の額（課税売上割合の分子）", "260000000"},
                        {"資産の譲渡等の対価の額（課税売上割合の分母）", "265000000"},
                        {"課税売上割合（%）", "98.11"},
                        {"控除対象仕入税額", "7652830"},
                        {"差引税額", "12627100"}});
    EXPECT_TRUE(sheet.warnings.join(u' ').contains(u"5億円"));
}

// The 500 million of 消費税法第30条第2項 against the sales exactly, never cut to the
// yen first. Non-taxable sales are nil, so the ratio is 100 % and only the limit
// decides; purchases 1,100,000 incl. tax, their tax 78,000.
// (A row holds ten characters of amount, so the fractions come in rows of their own.)
//   seven months (2026/04/15-2026/11/14), sales 320,833,333.7 incl. tax = net
//     291,666,667; × 12 / 7 = 500,000,000.571...: over, proportional. The ratio is
//     100 %, so the deduction is still 78,000, but the sheet says why it went so.
//   a year, sales 550,000,000.55 incl. tax = net 500,000,000.50: over.
//   a year, sales 550,000,000 incl. tax = net 500,000,000 exactly: not over.
TEST(TaxReturnRules, FiveHundredMillionIsComparedWithTheExactAnnualSales) {
    const struct {
        const char* sales;
        const char* fraction;
        TaxReturnPeriod period;
        bool over;
    } cases[] = {
        {"320833333", "0.7", {QDate(2026, 4, 15), QDate(2026, 11, 14)}, true},
        {"550000000", "0.55", kYear2026, true},
        {"550000000", nullptr, kYear2026, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction ? c.fraction : "none");
        Journal journal = test::JournalOf({
            Coded("2026/05/01", c.sales, 0, 40, u"課売10"),
            Coded("2026/05/03", "1100000", 51, 0, u"課仕10"),
        });
        if (c.fraction) journal.Append(Coded("2026/05/02", c.fraction, 0, 40, u"課売10"));
        const TaxReturnSheet sheet =
            ComputeTaxReturn(journal, c.period, Method(TaxReturnMethod::General), kCorporate);
        EXPECT_EQ(sheet.warnings.join(u' ').contains(u"5億円"), c.over)
            << sheet.warnings.join(u' ').toStdString();
        EXPECT_EQ(sheet.Value(u"控除対象仕入税額"), u"78000");
    }
}

// The months of a period by the calendar from its first day, a part month as one
// (消費税法第30条第6項; 国税通則法第10条第1項第3号: a month with no day of the starting number
// ends on its last day).
TEST(TaxReturnRules, LawMonthsCountFromTheFirstDayAndAPartMonthAsOne) {
    const struct {
        QDate from;
        QDate to;
        int months;
    } cases[] = {
        {QDate(2026, 4, 15), QDate(2026, 10, 14), 6},
        {QDate(2026, 4, 15), QDate(2026, 10, 15), 7},  // one day into a seventh month
        {QDate(2026, 1, 1), QDate(2026, 12, 31), 12},
        {QDate(2026, 1, 31), QDate(2026, 2, 28), 1},  // February has no 31st
        {QDate(2026, 1, 31), QDate(2026, 3, 1), 2},
        {QDate(2026, 3, 1), QDate(2026, 3, 1), 1},
        {QDate(2026, 11, 16), QDate(2027, 3, 31), 5},  // 4 months to 03/15, a part month
    };
    for (const auto& c : cases)
        EXPECT_EQ(LawMonths({c.from, c.to}), c.months)
            << c.from.toString().toStdString() << " " << c.to.toString().toStdString();
}

// Sales 11,000,000 at 10 % (tax 780,000); a purchase without an invoice of
// 1,100,000 on 2026/09/30, deductible at 80 %: 1,100,000 × 7.8/110 × 80 % = 62,400;
// a return of 110,000 of it on 2026/11/20 takes back 110,000 × 7.8/110 = 7,800
// times the share the purchase got:
//   purchase date 2026/09/30 given:  80 % -> 6,240; deductible 62,400 - 6,240 = 56,160
//   none given, the return's date:   70 % -> 5,460; deductible 62,400 - 5,460 = 56,940
//   a purchase of 2023/09/15:       100 % -> 7,800; deductible 62,400 - 7,800 = 54,600
// net tax 780,000 - deductible, cut to the hundred.
TEST(TaxReturnRules, ReturnOfAPurchaseWithoutInvoiceTakesBackTheShareOfThePurchase) {
    const QString returnRow = Coded("2026/11/20", "110000", 0, 51, u"経返10", u"返品　未登録");
    const Journal journal = test::JournalOf({
        Coded("2026/03/01", "11000000", 0, 40, u"課売10"),
        Coded("2026/09/30", "1100000", 51, 0, u"経仕10", u"仕入　未登録"),
        returnRow,
    });
    const struct {
        QDate purchaseDate;
        const char* percent;
        const char* deductible;
        const char* netTax;
    } cases[] = {
        {QDate(2026, 9, 30), "80", "56160", "723800"},
        {QDate(), "70", "56940", "723000"},
        {QDate(2023, 9, 15), "100", "54600", "725400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        TaxReturnSettings settings = Method(TaxReturnMethod::General);
        if (c.purchaseDate.isValid())
            settings.returnPurchaseDates[ReturnRowKey(returnRow)] = c.purchaseDate;
        const TaxReturnSheet sheet = ComputeTaxReturn(journal, kYear2026, settings);
        ExpectLines(sheet, {{"控除対象仕入税額", c.deductible}, {"差引税額", c.netTax}});
        ASSERT_EQ(sheet.transitionalReturns.size(), 1);
        const TransitionalReturnRow& listed = sheet.transitionalReturns.front();
        EXPECT_EQ(listed.key, ReturnRowKey(returnRow));
        EXPECT_EQ(listed.date, QDate(2026, 11, 20));
        EXPECT_EQ(listed.purchaseDate, c.purchaseDate);
        EXPECT_EQ(QString::number(listed.percent), QString::fromLatin1(c.percent));
        // The row is listed on the sheet with the share used and what it rests on.
        bool shown = false;
        for (const TaxReturnLine& line : sheet.Figures())
            if (line.label.contains(u"経過措置の仕入返還 2026/11/20") &&
                line.label.contains(QStringLiteral("控除%1%").arg(c.percent)) &&
                line.label.contains(c.purchaseDate.isValid() ? u"仕入日 " : u"仕入日の指定なし"))
                shown = line.value == u"110000";
        EXPECT_TRUE(shown);
        EXPECT_EQ(sheet.warnings.join(u' ').contains(u"仕入日が指定されていない"),
                  !c.purchaseDate.isValid());
    }
}

// The key of a return row holds when other rows are added before it.
TEST(TaxReturnRules, PurchaseDateOfAReturnSurvivesOtherEditsOfTheJournal) {
    const QString returnRow = Coded("2026/11/20", "110000", 0, 51, u"経返10", u"返品");
    TaxReturnSettings settings = Method(TaxReturnMethod::General);
    settings.returnPurchaseDates[ReturnRowKey(returnRow)] = QDate(2026, 9, 30);
    Journal journal =
        test::JournalOf({Coded("2026/09/30", "1100000", 51, 0, u"経仕10"), returnRow});
    journal.Insert(0, Coded("2026/01/05", "5500", 61, 0, u"課仕10"));
    const TaxReturnSheet sheet = ComputeTaxReturn(journal, kYear2026, settings);
    ASSERT_EQ(sheet.transitionalReturns.size(), 1);
    EXPECT_EQ(sheet.transitionalReturns.front().percent, 80);
    // Another return of a different amount is a different row.
    EXPECT_NE(ReturnRowKey(returnRow),
              ReturnRowKey(Coded("2026/11/20", "110001", 0, 51, u"経返10", u"返品")));
}

// A debt of 220,000 at 10 % and 108,000 at 8 % written off in an earlier year is
// recovered: its tax is owed again, 220,000 × 7.8/110 = 15,600 and 108,000 ×
// 6.24/108 = 6,240, 21,840 in all. Sales 11,000,000 at 10 % (tax 780,000),
// purchases 4,400,000 at 10 % (tax 312,000).
//   general:    控除過大調整税額 21,840; 780,000 + 21,840 - 312,000 = 489,840 -> 489,800
//   simplified (class 5, 50 %): basis 10 % 780,000 + 15,600 = 795,600 -> 397,800,
//               8 % 6,240 -> 3,120; deductible 400,920;
//               780,000 + 21,840 - 400,920 = 400,920 -> 400,900
//   2割:        795,600 × 80 % = 636,480 and 6,240 × 80 % = 4,992: 641,472;
//               801,840 - 641,472 = 160,368 -> 160,300
TEST(TaxReturnRules, RecoveredBadDebtsAddTheirTaxAndToTheBaseOfTheDeemedDeduction) {
    const Journal journal = test::JournalOf({
        Coded("2026/03/01", "11000000", 0, 40, u"課売10"),
        Coded("2026/03/02", "4400000", 51, 0, u"課仕10"),
        Coded("2026/06/01", "220000", 0, 48, u"回収10", u"貸倒回収"),
        Coded("2026/06/02", "108000", 0, 48, u"回収 8", u"貸倒回収"),
    });
    const struct {
        const char* what;
        TaxReturnSettings settings;
        std::map<QString, QString> lines;
    } cases[] = {
        {"general",
         Method(TaxReturnMethod::General),
         {{"控除過大調整税額", "21840"}, {"控除対象仕入税額", "312000"}, {"差引税額", "489800"}}},
        {"simplified",
         Method(TaxReturnMethod::Simplified, 5),
         {{"控除対象仕入税額の計算の基礎となる消費税額（10%）", "795600"},
          {"控除対象仕入税額の計算の基礎となる消費税額（8%）", "6240"},
          {"控除対象仕入税額（10%）", "397800"},
          {"控除対象仕入税額（8%）", "3120"},
          {"控除過大調整税額", "21840"},
          {"控除対象仕入税額", "400920"},
          {"差引税額", "400900"}}},
        {"20 % rule",
         Method(TaxReturnMethod::Special20),
         {{"控除対象仕入税額", "641472"}, {"差引税額", "160300"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TaxReturnSheet sheet = ComputeTaxReturn(journal, kYear2026, c.settings);
        ExpectLines(sheet, {{"貸倒回収の金額（税込 10%）", "220000"},
                            {"貸倒回収に係る消費税額（10%）", "15600"},
                            {"貸倒回収に係る消費税額（8%）", "6240"},
                            {"貸倒回収に係る消費税額", "21840"}});
        ExpectLines(sheet, c.lines);
    }
}

// A shop selling goods (class 2, 80 %, account 40) and doing repairs (class 5,
// 50 %, account 41), all at 10 %.
//   80/20: goods 8,800,000 (net 8,000,000, tax 624,000), repairs 2,200,000 (net
//          2,000,000, tax 156,000); tax on sales 780,000.
//          weighted (624,000 × 80 % + 156,000 × 50 %) = 499,200 + 78,000 = 577,200
//          class 2 has 80 % >= 75 %: 780,000 × 80 % = 624,000, the larger: taken.
//          net tax 780,000 - 624,000 = 156,000.
//   60/40: goods 6,600,000 (tax 468,000), repairs 4,400,000 (tax 312,000)
//          weighted 468,000 × 80 % + 312,000 × 50 % = 374,400 + 156,000 = 530,400;
//          no class reaches 75 %; the two together give the same 530,400.
//          net tax 780,000 - 530,400 = 249,600.
TEST(TaxReturnRules, ShopWithTwoBusinessClassesTakesTheMostFavourableComputation) {
    const struct {
        const char* goods;
        const char* repairs;
        std::map<QString, QString> lines;
        bool classTwoAlone;  // the one-class rule is among the computations
    } cases[] = {
        {"8800000",
         "2200000",
         {{"第2種事業の課税売上高（税抜）", "8000000"},
          {"第2種事業の売上割合（%）", "80"},
          {"第5種事業の課税売上高（税抜）", "2000000"},
          {"第5種事業の売上割合（%）", "20"},
          {"控除対象仕入税額 原則計算", "577200"},
          {"控除対象仕入税額 75%特例（第2種）（採用）", "624000"},
          {"控除対象仕入税額 75%特例（第2種・第5種）", "577200"},
          {"控除対象仕入税額", "624000"},
          {"差引税額", "156000"}},
         true},
        {"6600000",
         "4400000",
         {{"第2種事業の売上割合（%）", "60"},
          {"控除対象仕入税額 原則計算（採用）", "530400"},
          {"控除対象仕入税額 75%特例（第2種・第5種）", "530400"},
          {"控除対象仕入税額", "530400"},
          {"差引税額", "249600"}},
         false},
    };
    TaxReturnSettings settings = Method(TaxReturnMethod::Simplified, 2);
    settings.accountClasses[41] = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goods);
        const Journal journal = test::JournalOf({
            Coded("2026/03/01", c.goods, 0, 40, u"課売10", u"物販"),
            Coded("2026/03/02", c.repairs, 0, 41, u"課売10", u"修理"),
        });
        const TaxReturnSheet sheet = ComputeTaxReturn(journal, kYear2026, settings);
        ExpectLines(sheet, c.lines);
        bool classTwoAlone = false;
        for (const TaxReturnLine& line : sheet.Figures())
            classTwoAlone =
                classTwoAlone || line.label.startsWith(u"控除対象仕入税額 75%特例（第2種）");
        EXPECT_EQ(classTwoAlone, c.classTwoAlone);
        EXPECT_TRUE(sheet.title.contains(u"第2種・第5種"));
        EXPECT_EQ(sheet.salesAccounts, (QList<int>{40, 41}));
    }
}

// Goods of class 2 (80 %) on account 40, 8,800,000; repairs of class 5 (50 %) on
// account 41, 3,300,000; a discount of 1,100,000 on repairs booked to 49 売上値引戻高.
//   sales 12,100,000 = net 11,000,000, tax 858,000; the return's tax 78,000
//   basis 858,000 - 78,000 = 780,000
// With 49 in class 5 (the class of the sales it returns):
//   class 2 net 8,000,000 (tax 624,000); class 5 3,000,000 - 1,000,000 = 2,000,000
//   (tax 234,000 - 78,000 = 156,000); class 2 has 8/10 = 80 % >= 75 %:
//   780,000 × 80 % = 624,000 (weighted 499,200 + 78,000 = 577,200 is less)
//   net 858,000 - 624,000 - 78,000 = 156,000.
// Left in the default class 2: class 2 7,000,000 (tax 546,000), class 5 3,000,000
//   (tax 234,000); class 2 has 70 %, only the pair: 546,000 × 80 % + 234,000 × 50 %
//   = 436,800 + 117,000 = 553,800; net 858,000 - 553,800 - 78,000 = 226,200; and
//   a note names the return.
TEST(TaxReturnRules, SalesReturnTakesTheClassGivenToItsAccount) {
    const Journal journal = test::JournalOf({
        Coded("2026/03/01", "8800000", 0, 40, u"課売10", u"物販"),
        Coded("2026/03/02", "3300000", 0, 41, u"課売10", u"修理"),
        Coded("2026/03/20", "1100000", 49, 0, u"返売10", u"修理値引"),
    });
    const struct {
        bool returnsAccountClassed;
        const char* deductible;
        const char* netTax;
    } cases[] = {{true, "624000", "156000"}, {false, "553800", "226200"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.returnsAccountClassed);
        TaxReturnSettings settings = Method(TaxReturnMethod::Simplified, 2);
        settings.accountClasses[41] = 5;
        if (c.returnsAccountClassed) settings.accountClasses[49] = 5;
        const TaxReturnSheet sheet = ComputeTaxReturn(journal, kYear2026, settings);
        ExpectLines(sheet, {{"返還等対価に係る税額", "78000"},
                            {"控除対象仕入税額", c.deductible},
                            {"差引税額", c.netTax}});
        EXPECT_EQ(sheet.warnings.join(u' ').contains(u"2026/03/20 修理値引 1100000円"),
                  !c.returnsAccountClassed)
            << sheet.warnings.join(u' ').toStdString();
        EXPECT_EQ(sheet.salesAccounts, (QList<int>{40, 41, 49}));
    }
}

// Three classes, 1 (90 %), 3 (70 %) and 5 (50 %), at 50/30/20 of sales: classes 1
// and 3 together have 80 %, so class 1's sales may take 90 % and all the rest 70 %.
//   taxes: class 1 5,500,000 × 7.8/110 = 390,000; class 3 234,000; class 5 156,000
//   weighted 390,000 × 90 % + 234,000 × 70 % + 156,000 × 50 %
//            = 351,000 + 163,800 + 78,000 = 592,800
//   two-class rule 390,000 × 90 % + (780,000 - 390,000) × 70 % = 351,000 + 273,000
//            = 624,000: taken. Net tax 780,000 - 624,000 = 156,000.
// A sales return of class 5 counts against its class (the weights are net of it).
TEST(TaxReturnRules, TwoClassesReachingSeventyFivePercentGiveTheHigherRateToTheFirst) {
    TaxReturnSettings settings = Method(TaxReturnMethod::Simplified, 1);
    settings.accountClasses[41] = 3;
    settings.accountClasses[42] = 5;
    const Journal journal = test::JournalOf({
        Coded("2026/03/01", "5500000", 0, 40, u"課売10"),
        Coded("2026/03/02", "3300000", 0, 41, u"課売10"),
        Coded("2026/03/03", "2200000", 0, 42, u"課売10"),
    });
    const TaxReturnSheet sheet = ComputeTaxReturn(journal, kYear2026, settings);
    ExpectLines(sheet, {{"控除対象仕入税額 原則計算", "592800"},
                        {"控除対象仕入税額 75%特例（第1種・第3種）（採用）", "624000"},
                        {"控除対象仕入税額", "624000"},
                        {"差引税額", "156000"}});
    EXPECT_TRUE(sheet.Value(u"控除対象仕入税額 75%特例（第1種・第5種）").isNull());  // 70 %
}

// Three classes, 1 (90 %), 3 (70 %) and 5 (50 %), at 40/30/30 of sales: no class
// and no pair reaches 75 % (the best pair has 70 %), so only the weighted rate:
//   taxes: class 1 4,400,000 × 7.8/110 = 312,000; classes 3 and 5 234,000 each
//   312,000 × 90 % + 234,000 × 70 % + 234,000 × 50 % = 280,800 + 163,800 + 117,000
//   = 561,600, a weighted 72 % of 780,000. Net tax 780,000 - 561,600 = 218,400.
// The class and rate lines say the rate is weighted, naming no one class.
TEST(TaxReturnRules, SeveralClassesWithoutASeventyFivePercentRuleShowTheWeightedRate) {
    TaxReturnSettings settings = Method(TaxReturnMethod::Simplified, 1);
    settings.accountClasses[41] = 3;
    settings.accountClasses[42] = 5;
    const Journal journal = test::JournalOf({
        Coded("2026/03/01", "4400000", 0, 40, u"課売10"),
        Coded("2026/03/02", "3300000", 0, 41, u"課売10"),
        Coded("2026/03/03", "3300000", 0, 42, u"課売10"),
    });
    const TaxReturnSheet sheet = ComputeTaxReturn(journal, kYear2026, settings);
    ExpectLines(sheet, {{"事業区分", "加重平均"},
                        {"みなし仕入率（%）", "加重平均"},
                        {"控除対象仕入税額 原則計算", "561600"},
                        {"控除対象仕入税額", "561600"},
                        {"差引税額", "218400"}});

    // One class alone still names it.
    const TaxReturnSheet single = ComputeTaxReturn(
        test::JournalOf({Coded("2026/03/01", "4400000", 0, 42, u"課売10")}), kYear2026, settings);
    ExpectLines(single, {{"事業区分", "5"}, {"みなし仕入率（%）", "50"}});
}

// The 30 % rule is an individual's; the 20 % rule over a period that began before
// the registration. Both warn and still compute: 2027, sales 11,000,000 (tax
// 780,000), 70 % deducted = 546,000.
TEST(TaxReturnRules, SpecialRulesWarnOutsideTheirConditionsAndStillCompute) {
    const Journal journal2027 =
        test::JournalOf({Coded("2027/03/01", "11000000", 0, 40, u"課売10")});
    const TaxReturnPeriod year2027{QDate(2027, 1, 1), QDate(2027, 12, 31)};
    for (const BusinessType type : {kIndividual, kCorporate, kNonProfit}) {
        const TaxReturnSheet sheet =
            ComputeTaxReturn(journal2027, year2027, Method(TaxReturnMethod::Special30), type);
        EXPECT_EQ(sheet.Value(u"控除対象仕入税額"), u"546000");
        EXPECT_EQ(sheet.warnings.join(u' ').contains(u"個人事業者に限られます"),
                  type != kIndividual);
    }

    const Journal journal2026 =
        test::JournalOf({Coded("2026/05/01", "11000000", 0, 40, u"課売10")});
    TaxReturnSettings special20 = Method(TaxReturnMethod::Special20);
    special20.registrationDate = QDate(2026, 4, 1);
    const struct {
        TaxReturnPeriod period;
        bool warned;
    } cases[] = {
        {kYear2026, true},
        {{QDate(2026, 4, 1), QDate(2026, 12, 31)}, false},
    };
    for (const auto& c : cases) {
        const TaxReturnSheet sheet = ComputeTaxReturn(journal2026, c.period, special20);
        EXPECT_EQ(sheet.warnings.join(u' ').contains(u"登録日（2026/04/01）より前"), c.warned);
        EXPECT_EQ(sheet.Value(u"控除対象仕入税額"), u"624000");  // 780,000 × 80 %
    }
}

// An individual exempt until registering on 2026/04/01: sales of 1,100,000 on
// 02/10 and 3,300,000 on 06/10, a purchase of 550,000 on 03/01 and one of
// 1,100,000 on 05/01, all at 10 %; inventory of 1,100,000 incl. tax held on 03/31.
// From 04/01 on (平成28年改正法附則第44条第4項): sales 3,300,000 = net 3,000,000,
// tax 3,000,000 × 7.8 % = 234,000. Left out: 2 rows, 1,100,000 + 550,000 = 1,650,000.
//   general:     purchase 1,100,000 × 7.8/110 = 78,000; inventory 1,100,000 × 7.8/110
//                = 78,000 (消費税法第36条第1項); deductible 156,000; net 234,000 -
//                156,000 = 78,000; local 78,000 × 22/78 = 22,000; total 100,000.
//   simplified 5: 234,000 × 50 % = 117,000; net 117,000; local 33,000; total 150,000.
//   2割特例:     234,000 × 80 % = 187,200; net 46,800; local 46,800 × 22/78 =
//                13,200; total 60,000.
// Not exempt before (the same date kept): the whole year, sales 4,400,000 = net
// 4,000,000, tax 312,000; general: purchases 1,650,000 × 7.8/110 = 117,000 and no
// inventory; net 195,000, local 55,000, total 250,000. 2割特例: 312,000 × 80 % =
// 249,600; net 62,400, local 17,600, total 80,000.
TEST(TaxReturnRules, BusinessExemptBeforeRegisteringIsTaxedFromTheRegistrationDate) {
    const Journal journal = test::JournalOf({
        Coded("2026/02/10", "1100000", 0, 40, u"課売10"),
        Coded("2026/03/01", "550000", 51, 0, u"課仕10"),
        Coded("2026/05/01", "1100000", 51, 0, u"課仕10"),
        Coded("2026/06/10", "3300000", 0, 40, u"課売10"),
    });
    const struct {
        TaxReturnMethod method;
        bool exemptBefore;
        const char* deductible;
        const char* total;
        bool inventoryTaken;
    } cases[] = {
        {TaxReturnMethod::General, true, "156000", "100000", true},
        {TaxReturnMethod::Simplified, true, "117000", "150000", false},
        {TaxReturnMethod::Special20, true, "187200", "60000", false},
        {TaxReturnMethod::General, false, "117000", "250000", false},
        {TaxReturnMethod::Special20, false, "249600", "80000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(MethodKey(c.method).toStdString() + (c.exemptBefore ? " exempt" : ""));
        TaxReturnSettings settings = Method(c.method, 5);
        settings.registrationDate = QDate(2026, 4, 1);
        settings.exemptBeforeRegistration = c.exemptBefore;
        settings.inventoryStandard = 1100000;
        const TaxReturnSheet sheet = ComputeTaxReturn(journal, kYear2026, settings);
        ExpectLines(sheet, {{"控除対象仕入税額", c.deductible},
                            {"消費税及び地方消費税の合計税額", c.total}});
        const QString warnings = sheet.warnings.join(u' ');
        EXPECT_EQ(sheet.Value(u"棚卸資産に係る調整税額（10%）"),
                  c.inventoryTaken ? QStringLiteral("78000") : QString());
        EXPECT_EQ(warnings.contains(u"棚卸資産"), !c.inventoryTaken);
        if (c.exemptBefore) {
            ExpectLines(sheet, {{"課税売上高（税込 10%）", "3300000"},
                                {"登録日前の取引（申告の対象外）の件数", "2"},
                                {"登録日前の取引（申告の対象外）の金額", "1650000"}});
            EXPECT_TRUE(warnings.contains(u"2 件（1650000 円）")) << warnings.toStdString();
            EXPECT_TRUE(sheet.title.contains(u"登録日 2026/04/01 から課税"));
        } else {
            EXPECT_TRUE(sheet.Value(u"登録日前の取引（申告の対象外）の件数").isNull());
        }
        // The 2割 rule warns of a period begun before the registration only where
        // the sales before it were not left out.
        EXPECT_EQ(warnings.contains(u"より前に始まっています"),
                  c.method == TaxReturnMethod::Special20 && !c.exemptBefore);
    }

    // Registered on the period's first day: nothing is left out, the inventory
    // adjustment still belongs to this period. Sales 4,400,000: tax 312,000;
    // purchases 117,000 + inventory 78,000 = 195,000.
    TaxReturnSettings first = Method(TaxReturnMethod::General);
    first.registrationDate = kYear2026.from;
    first.exemptBeforeRegistration = true;
    first.inventoryStandard = 1100000;
    const TaxReturnSheet fromFirst = ComputeTaxReturn(journal, kYear2026, first);
    EXPECT_EQ(fromFirst.Value(u"控除対象仕入税額"), u"195000");
    EXPECT_TRUE(fromFirst.Value(u"登録日前の取引（申告の対象外）の件数").isNull());
    // In the next year the inventory is not this period's: not taken, and said so.
    const TaxReturnSheet nextYear =
        ComputeTaxReturn(journal, {QDate(2027, 1, 1), QDate(2027, 12, 31)}, first);
    EXPECT_TRUE(nextYear.Value(u"棚卸資産に係る調整税額（10%）").isNull());
    EXPECT_TRUE(nextYear.warnings.join(u' ').contains(u"棚卸資産"));
}

// An individual's taxable period is the calendar year whatever part of it the
// rows cover; a corporation's the fiscal year from the month of its first row.
TEST(TaxReturnRules, PeriodIsKeptOrProposedByTheTypeOfTheBooks) {
    const Journal journal = test::JournalOf({Coded("2026/03/01", "1100", 0, 40, u"課売10"),
                                             Coded("2026/08/31", "1100", 0, 40, u"課売10")});
    EXPECT_EQ(ReturnPeriod({}, kIndividual, journal), kYear2026);
    EXPECT_EQ(ReturnPeriod({}, kCorporate, journal),
              (TaxReturnPeriod{QDate(2026, 3, 1), QDate(2027, 2, 28)}));
    TaxReturnSettings kept;
    kept.periodFrom = QDate(2026, 4, 15);
    kept.periodTo = QDate(2026, 10, 14);
    EXPECT_EQ(ReturnPeriod(kept, kIndividual, journal),
              (TaxReturnPeriod{kept.periodFrom, kept.periodTo}));
    EXPECT_FALSE(ReturnPeriod({}, kIndividual, Journal()));

    EXPECT_EQ(NextPeriod(kYear2026), (TaxReturnPeriod{QDate(2027, 1, 1), QDate(2027, 12, 31)}));
    EXPECT_EQ(NextPeriod({QDate(2026, 4, 15), QDate(2027, 3, 31)}),
              (TaxReturnPeriod{QDate(2027, 4, 1), QDate(2028, 3, 31)}));
    EXPECT_EQ(NextPeriod({QDate(2027, 3, 1), QDate(2028, 2, 29)}),
              (TaxReturnPeriod{QDate(2028, 3, 1), QDate(2029, 2, 28)}));
}
