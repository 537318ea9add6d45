#include "statements/blue_return.h"

#include <gtest/gtest.h>

#include "statements/individual_lines.h"
#include "statements/white_return.h"
#include "statements_fixture.h"

using namespace tovmira;
using namespace tovmira::statements;
using test::AddRow;

namespace {

Statements Blue(const Books& books, const StatementsSettings& settings) {
    return ComputeStatements(StatementForm::Blue, books, {}, settings, "山田商店");
}

}  // namespace

// Every line of pages 1 to 4. Page 1:
//   ① sales 300,000 + 250,000 - 10,000 = 540,000, + 家事消費 20,000 + 雑収入 5,000 = 565,000
//   ④ 150,000 + 100,000 = 250,000; ⑥ 250,000 - 160,000 = 90,000; ⑦ 565,000 - 90,000 = 475,000
//   ㉜ 給料賃金 80,000 + 地代家賃 50,000 + 法定福利費 30,000 (㉕) + 雑損失 8,000 (㉖)
//      + 雑費 12,000 = 180,000; ㉝ 475,000 - 180,000 = 295,000
//   ㊷ 専従者給与 120,000; ㊸ 295,000 - 120,000 = 175,000
//   ㊹ 65万 chosen, capped at ㊸: 175,000; ㊺ 0
// Page 4, end of year:
//   現金 200,000 + 300,000 - 10,000 - 30,000 - 8,000 - 12,000 = 440,000
//   その他の預金 (普通預金) 1,000,000 - 100,000 - 50,000 - 80,000 + 5,000 - 120,000 + 40,000
//     = 695,000
//   棚卸資産 150,000 - 150,000 + 160,000 = 160,000
//   assets 440,000 + 695,000 + 250,000 + 160,000 + 500,000 + 20,000 = 2,065,000
//   liabilities 300,000 + 20,000 + 40,000 + 1,530,000 + 175,000 = 2,065,000
TEST(BlueReturn, HandWorkedShopYearEveryLine) {
    const Statements s = Blue(test::ShopYear(), test::ShopSettings());
    EXPECT_EQ(s.company, "山田商店");
    EXPECT_EQ(s.PeriodText(), "自 2024年1月15日 至 2024年12月31日");
    QStringList expected = {
        "1,1,売上（収入）金額（雑収入を含む）,565000",
        "1,2,期首商品（製品）棚卸高,150000",
        "1,3,仕入金額（製品製造原価）,100000",
        "1,4,小計,250000",
        "1,5,期末商品（製品）棚卸高,160000",
        "1,6,差引原価,90000",
        "1,7,差引金額,475000",
        "1,8,租税公課,0",
        "1,9,荷造運賃,0",
        "1,10,水道光熱費,0",
        "1,11,旅費交通費,0",
        "1,12,通信費,0",
        "1,13,広告宣伝費,0",
        "1,14,接待交際費,0",
        "1,15,損害保険料,0",
        "1,16,修繕費,0",
        "1,17,消耗品費,0",
        "1,18,減価償却費,0",
        "1,19,福利厚生費,0",
        "1,20,給料賃金,80000",
        "1,21,外注工賃,0",
        "1,22,利子割引料,0",
        "1,23,地代家賃,50000",
        "1,24,貸倒金,0",
        "1,25,法定福利費,30000",
        "1,26,雑損失,8000",
        "1,27,,0",
        "1,28,,0",
        "1,29,,0",
        "1,30,,0",
        "1,31,雑費,12000",
        "1,32,計,180000",
        "1,33,差引金額,295000",
        "1,34,貸倒引当金,0",
        "1,35,,0",
        "1,36,,0",
        "1,37,計,0",
        "1,38,専従者給与,120000",
        "1,39,貸倒引当金,0",
        "1,40,,0",
        "1,41,,0",
        "1,42,計,120000",
        "1,43,青色申告特別控除前の所得金額,175000",
        "1,44,青色申告特別控除額,175000",
        "1,45,所得金額,0",
    };
    const QString sales = "売上（収入）金額", purchases = "仕入金額";
    const qint64 months[12][2] = {{300000, 100000}, {250000, 0}, {-10000, 0}};
    for (int m = 0; m < 12; ++m)
        expected += test::Two("2", QString::number(m + 1), QString::number(m + 1) + "月", sales,
                              purchases, months[m][0], months[m][1]);
    expected += test::Two("2", "", "家事消費等", sales, purchases, 20000, 0);
    expected += test::Two("2", "", "雑収入", sales, purchases, 5000, 0);
    expected += test::Two("2", "", "計", sales, purchases, 565000, 100000);
    // Wages 80,000, of which 60,000 entered by name: the rest is その他.
    expected += {"2,1,鈴木一郎（3）,60000", "2,,その他,20000", "2,,計,80000"};
    expected += {"2,1,山田花子（12 配偶者）,120000", "2,,計,120000"};
    expected += {"3,1,大家商事（店舗）,50000", "3,,計,50000", "3,,計,0"};
    const QString start = "期首", end = "期末";
    for (const auto& [caption, a, b] : std::vector<std::tuple<QString, qint64, qint64>>{
             {"現金", 200000, 440000},
             {"当座預金", 0, 0},
             {"定期預金", 0, 0},
             {"その他の預金", 1000000, 695000},
             {"受取手形", 0, 0},
             {"売掛金", 0, 250000},
             {"有価証券", 0, 0},
             {"棚卸資産", 150000, 160000},
             {"前払金", 0, 0},
             {"貸付金", 0, 0},
             {"建物", 0, 0},
             {"建物附属設備", 0, 0},
             {"機械装置", 0, 0},
             {"車両運搬具", 0, 0},
             {"工具器具備品", 0, 0},
             {"土地", 0, 0},
             {"有形固定資産", 500000, 500000},  // a row of its own, named by the slot
             {"事業主貸", 0, 20000},
             {"合計", 1850000, 2065000},
             {"支払手形", 0, 0},
             {"買掛金", 0, 0},
             {"借入金", 300000, 300000},
             {"未払金", 0, 0},
             {"前受金", 0, 0},
             {"預り金", 0, 0},
             {"貸倒引当金", 20000, 20000},
             {"事業主借", 0, 40000},
             {"元入金", 1530000, 1530000},
             {"青色申告特別控除前の所得金額", 0, 175000},
             {"合計", 1850000, 2065000},
         })
        expected += test::Two("4", "", caption, start, end, a, b);
    EXPECT_EQ(test::Records(s), test::Lines(expected));
}

TEST(BlueReturn, LinesNameTheSlotsTheyComeFrom) {
    const Statements s = Blue(test::ShopYear(), test::ShopSettings());
    const StatementPage& one = *s.Page("1");
    EXPECT_EQ(one.Find("1")->sources,
              (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 80, 82}));
    EXPECT_EQ(one.Find("25")->sources, std::vector<int>{76});
    EXPECT_EQ(one.Find("31")->sources, std::vector<int>{74});
    EXPECT_EQ(one.Find("38")->sources, std::vector<int>{73});
    EXPECT_TRUE(one.Find("32")->sources.empty());
}

// 租税特別措置法第25条の2: 65万円 or 55万円 (paragraphs 3, 4) or 10万円 (paragraph 1),
// each limited to the income before it, and nothing for no income.
TEST(BlueReturn, SpecialDeductionIsTheChoiceCappedAtTheIncomeBeforeIt) {
    const struct {
        int choice;
        qint64 income;
        qint64 deduction;
    } cases[] = {
        {65, 1000000, 650000}, {65, 650000, 650000},  {65, 649999, 649999}, {55, 1000000, 550000},
        {55, 300000, 300000},  {10, 1000000, 100000}, {10, 80000, 80000},   {65, 0, 0},
        {65, -50000, 0},       {0, 1000000, 0},       {30, 1000000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlueDeduction(c.choice, c.income), c.deduction)
            << c.choice << "万 on " << c.income;

    // On the form: with 10万 chosen the shop's 175,000 keeps 75,000 as 所得金額.
    StatementsSettings settings = test::ShopSettings();
    settings.blueDeduction = 10;
    const Statements s = Blue(test::ShopYear(), settings);
    EXPECT_EQ(s.Page("1")->Amount("44"), 100000);
    EXPECT_EQ(s.Page("1")->Amount("45"), 75000);
}

TEST(BlueReturn, MovedSlotKeepsItsFigureOnTheChosenLineAndRenamedSlotKeepsItsLine) {
    Books books = test::ShopYear();
    books.chart.accounts[61].name = "事務所家賃";  // renamed: still 地代家賃 ㉓
    StatementsSettings settings = test::ShopSettings();
    settings.moves[76] = 19;  // 法定福利費 to 福利厚生費
    const Statements s = Blue(books, settings);
    const StatementPage& one = *s.Page("1");
    EXPECT_EQ(one.Amount("23"), 50000);
    EXPECT_EQ(one.Find("23")->caption, "地代家賃");
    EXPECT_EQ(one.Amount("19"), 30000);
    // 雑損失 moves up to the first blank line; the total is the same.
    EXPECT_EQ(one.Find("25")->caption, "雑損失");
    EXPECT_EQ(one.Amount("25"), 8000);
    EXPECT_EQ(one.Find("26")->caption, "");
    EXPECT_EQ(one.Amount("32"), 180000);
}

// Slots without a line take the blank lines in slot order; once they are used up
// the rest go to 雑費, and slots without a figure take none.
TEST(BlueReturn, BlankLinesFillInSlotOrderAndTheRestGoToMiscellaneous) {
    const std::set<int> withFigure = {74, 76, 81, 83, 84};
    const ExpensePlacement placement = PlaceExpenseSlots(
        {}, [&](int slot) { return withFigure.count(slot) > 0; }, 2);
    EXPECT_EQ(placement.blankSlots, (std::vector<int>{76, 81}));
    EXPECT_EQ(placement.slotsOfLine.at(kBlueMisc), (std::vector<int>{74, 83, 84}));
    // A move to a line that is no expense line is not taken.
    const ExpensePlacement moved = PlaceExpenseSlots(
        {{61, 5}}, [](int) { return true; }, 6);
    EXPECT_EQ(moved.slotsOfLine.at(23), std::vector<int>{61});
}

// Amounts of the books hold four decimals; each figure is rounded half away from
// zero on its own and the form's totals add the rounded figures.
TEST(BlueReturn, FractionsOfAYenRoundHalfAwayFromZeroPerFigure) {
    const struct {
        const char* amount;
        qint64 yen;
    } cases[] = {{"0.5", 1}, {"0.4999", 0}, {"-0.5", -1},       {"-0.4999", 0},
                 {"2.5", 3}, {"-2.5", -3},  {"1234.5678", 1235}};
    for (const auto& c : cases)
        EXPECT_EQ(Yen(Fixed4::FromText(QString::fromLatin1(c.amount))), c.yen) << c.amount;

    Books books = test::BooksOfType(kIndividual);
    AddRow(books, "2024/01/05", "100.5", 0, 40);  // January 100.5 + 200.25 = 300.75 -> 301
    AddRow(books, "2024/01/06", "200.25", 0, 40);
    AddRow(books, "2024/02/01", "99.4", 0, 40);  // February 99.4 -> 99
    AddRow(books, "2024/02/02", "10.5", 61, 0);  // 地代家賃 10.5 -> 11
    const Statements s = Blue(books, {});
    const StatementPage& months = *s.Page("2");
    EXPECT_EQ(months.Amount("1"), 301);
    EXPECT_EQ(months.Amount("2"), 99);
    EXPECT_EQ(s.Page("1")->Amount("1"), 400);  // 301 + 99, the months as printed
    EXPECT_EQ(s.Page("1")->Amount("23"), 11);
    EXPECT_EQ(s.Page("1")->Amount("43"), 389);  // 400 - 11
}

// The same shop without the blue return (収支内訳書):
//   ① 540,000, ② 20,000, ③ 5,000, ④ 565,000; ⑤-⑨ as on the blue form; ⑩ 475,000
//   ⑪ 80,000, ⑮ 50,000; ⑰ ヲ 法定福利費 30,000, ワ 雑損失 8,000, タ 雑費 12,000 = 50,000
//   ⑱ 80,000 + 50,000 + 50,000 = 180,000; ⑲ 475,000 - 180,000 = 295,000 (the spouse's
//   wages are no expense here)
//   ⑳ 所得税法第57条第3項: the spouse, 12 months: min(860,000, 295,000 / 2 = 147,500)
//   ㉑ 295,000 - 147,500 = 147,500
TEST(WhiteReturn, HandWorkedShopYearEveryLine) {
    const Statements s = ComputeStatements(StatementForm::White, test::ShopYear(), {},
                                           test::ShopSettings(), "山田商店");
    QStringList expected = {
        "1,1,売上（収入）金額,540000",
        "1,2,家事消費,20000",
        "1,3,その他の収入,5000",
        "1,4,計,565000",
        "1,5,期首商品（製品）棚卸高,150000",
        "1,6,仕入金額（製品製造原価）,100000",
        "1,7,小計,250000",
        "1,8,期末商品（製品）棚卸高,160000",
        "1,9,差引原価,90000",
        "1,10,差引金額,475000",
        "1,11,給料賃金,80000",
        "1,12,外注工賃,0",
        "1,13,減価償却費,0",
        "1,14,貸倒金,0",
        "1,15,地代家賃,50000",
        "1,16,利子割引料,0",
        "1,17イ,租税公課,0",
        "1,17ロ,荷造運賃,0",
        "1,17ハ,水道光熱費,0",
        "1,17ニ,旅費交通費,0",
        "1,17ホ,通信費,0",
        "1,17ヘ,広告宣伝費,0",
        "1,17ト,接待交際費,0",
        "1,17チ,損害保険料,0",
        "1,17リ,修繕費,0",
        "1,17ヌ,消耗品費,0",
        "1,17ル,福利厚生費,0",
        "1,17ヲ,法定福利費,30000",
        "1,17ワ,雑損失,8000",
        "1,17カ,,0",
        "1,17ヨ,,0",
        "1,17タ,雑費,12000",
        "1,17,その他の経費（小計）,50000",
        "1,18,経費計,180000",
        "1,19,専従者控除前の所得金額,295000",
        "1,20,専従者控除,147500",
        "1,21,所得金額,147500",
        "2,1,鈴木一郎（3）,60000",
        "2,,その他,20000",
        "2,,計,80000",
        "2,1,山田花子（12 配偶者）,120000",
        "2,1,大家商事（店舗）,50000",
        "2,,計,50000",
    };
    EXPECT_EQ(test::Records(s), test::Lines(expected));
}

// 所得税法第57条第3項 and 施行令第165条: per family employee of more than six months
// the lower of 86万 (spouse) or 50万 and the income / (employees + 1).
TEST(WhiteReturn, FamilyEmployeeDeductionFollowsTheLaw) {
    const BreakdownRow spouse{"花子", "12 配偶者", 0};
    const BreakdownRow child{"一郎", "8 長男", 0};
    const BreakdownRow shortTime{"次郎", "6 次男", 0};
    // 6,000,000 / 3 = 2,000,000 each: the limits 860,000 + 500,000 = 1,360,000.
    EXPECT_EQ(FamilyEmployeeDeduction({spouse, child}, 6000000), 1360000);
    // 900,000 / 3 = 300,000 each: 600,000.
    EXPECT_EQ(FamilyEmployeeDeduction({spouse, child}, 900000), 600000);
    // Six months is not more than six: only the spouse counts, 1,000,000 / 2 = 500,000.
    EXPECT_EQ(FamilyEmployeeDeduction({spouse, shortTime}, 1000000), 500000);
    EXPECT_EQ(FamilyEmployeeDeduction({spouse}, 0), 0);
    EXPECT_EQ(FamilyEmployeeDeduction({spouse}, -100), 0);
    EXPECT_EQ(FamilyEmployeeDeduction({}, 1000000), 0);
}
