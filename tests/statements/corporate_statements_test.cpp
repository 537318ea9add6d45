#include "statements/corporate_statements.h"

#include <gtest/gtest.h>

#include "statements_fixture.h"

using namespace tovmira;
using namespace tovmira::statements;
using test::AddRow;

namespace {

// A company's year from 2024/04/01 to 2025/03/31, worked by hand below.
//   Opening: 現金 900,000; 棚卸資産 100,000; 有形固定資産 2,000,000 = 短期借入金 500,000
//   + 資本金 2,000,000 + 利益準備金 100,000 + 前期繰越利益 400,000 (3,000,000 each side).
Books CompanyYear() {
    Books books = test::BooksOfType(kCorporate);
    auto& a = books.chart.accounts;
    a[0].opening = "900000";
    a[9].opening = "100000";
    a[16].opening = "2000000";
    a[23].opening = "500000";
    a[35].opening = "2000000";
    a[37].opening = "100000";
    a[85].opening = "400000";
    AddRow(books, "2024/04/10", "1200000", 8, 40);  // sales on account
    AddRow(books, "2024/04/15", "600000", 51, 21);  // purchases on account
    AddRow(books, "2024/04/25", "200000", 60, 0);   // wages
    AddRow(books, "2024/05/10", "300000", 0, 41);   // cash sales
    AddRow(books, "2024/05/20", "50000", 49, 8);    // a discount given
    AddRow(books, "2024/05/25", "80000", 61, 0);    // rent
    AddRow(books, "2024/06/30", "15000", 63, 0);    // postage
    AddRow(books, "2024/07/01", "3000", 1, 80);     // interest received
    AddRow(books, "2024/08/01", "10000", 81, 0);    // non-operating expense
    AddRow(books, "2024/09/01", "20000", 83, 0);    // extraordinary loss
    AddRow(books, "2024/12/01", "60000", 84, 27);   // corporate taxes, unpaid
    AddRow(books, "2025/03/31", "100000", 50, 9);   // opening stock
    AddRow(books, "2025/03/31", "120000", 9, 59);   // closing stock
    return books;
}

Statements Corporate(const Books& books, const StatementPeriod& period = {}) {
    return ComputeStatements(StatementForm::Corporate, books, period, {}, "株式会社トヴミラ");
}

}  // namespace

// 売上高 1,200,000 + 300,000 - 50,000 = 1,450,000
// 売上原価 100,000 + 600,000 = 700,000 - 120,000 = 580,000; 売上総利益 870,000
// 販管費 200,000 + 80,000 + 15,000 = 295,000; 営業利益 575,000
// 経常利益 575,000 + 3,000 - 10,000 = 568,000; 税引前 568,000 - 20,000 = 548,000
// 当期純利益 548,000 - 60,000 = 488,000; 繰越利益剰余金 400,000 + 488,000 = 888,000
// 現金 900,000 + 300,000 - 200,000 - 80,000 - 15,000 - 10,000 - 20,000 = 875,000
// 売掛金 1,200,000 - 50,000 = 1,150,000; 棚卸資産 100,000 - 100,000 + 120,000 = 120,000
// 資産 875,000 + 3,000 + 1,150,000 + 120,000 + 2,000,000 = 4,148,000
// 負債 600,000 + 500,000 + 60,000 = 1,160,000; 純資産 2,000,000 + 100,000 + 888,000
//   = 2,988,000; 1,160,000 + 2,988,000 = 4,148,000
TEST(CorporateStatements, HandWorkedYearEveryLine) {
    const Statements s = Corporate(CompanyYear());
    EXPECT_EQ(s.company, "株式会社トヴミラ");
    EXPECT_EQ(s.PeriodText(), "自 2024年4月10日 至 2025年3月31日");
    QStringList expected = {
        "貸借対照表,,現金,875000",
        "貸借対照表,,普通預金,3000",
        "貸借対照表,,売掛金,1150000",
        "貸借対照表,,棚卸資産,120000",
        "貸借対照表,,流動資産合計,2148000",
        "貸借対照表,,有形固定資産,2000000",
        "貸借対照表,,有形固定資産合計,2000000",
        "貸借対照表,,固定資産合計,2000000",
        "貸借対照表,,資産合計,4148000",
        "貸借対照表,,買掛金,600000",
        "貸借対照表,,短期借入金,500000",
        "貸借対照表,,未払金,60000",
        "貸借対照表,,流動負債合計,1160000",
        "貸借対照表,,負債合計,1160000",
        "貸借対照表,,資本金,2000000",
        "貸借対照表,,利益準備金,100000",
        "貸借対照表,,繰越利益剰余金,888000",
        "貸借対照表,,利益剰余金合計,988000",
        "貸借対照表,,株主資本合計,2988000",
        "貸借対照表,,純資産合計,2988000",
        "貸借対照表,,負債純資産合計,4148000",
        "損益計算書,,売上高,1450000",
        "損益計算書,,期首商品棚卸高,100000",
        "損益計算書,,当期商品仕入高,600000",
        "損益計算書,,合計,700000",
        "損益計算書,,期末商品棚卸高,120000",
        "損益計算書,,売上原価,580000",
        "損益計算書,,売上総利益,870000",
        "損益計算書,,販売費及び一般管理費,295000",
        "損益計算書,,営業利益,575000",
        "損益計算書,,営業外収益,3000",
        "損益計算書,,営業外費用,10000",
        "損益計算書,,経常利益,568000",
        "損益計算書,,特別利益,0",
        "損益計算書,,特別損失,20000",
        "損益計算書,,税引前当期純利益,548000",
        "損益計算書,,法人税、住民税及び事業税,60000",
        "損益計算書,,当期純利益,488000",
        "販売費及び一般管理費内訳書,,給料手当,200000",
        "販売費及び一般管理費内訳書,,地代家賃,80000",
        "販売費及び一般管理費内訳書,,通信費,15000",
        "販売費及び一般管理費内訳書,,合計,295000",
    };
    const QStringList columns = {"当期首残高", "当期変動額", "当期末残高"};
    expected += test::Three("株主資本等変動計算書", "資本金", columns, 2000000, 0, 2000000);
    expected += test::Three("株主資本等変動計算書", "資本準備金", columns, 0, 0, 0);
    expected += test::Three("株主資本等変動計算書", "利益準備金", columns, 100000, 0, 100000);
    expected +=
        test::Three("株主資本等変動計算書", "繰越利益剰余金", columns, 400000, 488000, 888000);
    expected +=
        test::Three("株主資本等変動計算書", "株主資本合計", columns, 2500000, 488000, 2988000);
    expected +=
        test::Three("株主資本等変動計算書", "純資産合計", columns, 2500000, 488000, 2988000);
    EXPECT_EQ(test::Records(s), test::Lines(expected));
}

// 会社計算規則: a profit line below zero is shown as the loss.
TEST(CorporateStatements, LossesAreShownUnderTheirOwnCaptions) {
    Books books = test::BooksOfType(kCorporate);
    AddRow(books, "2024/04/10", "100000", 0, 40);
    AddRow(books, "2024/04/11", "150000", 51, 0);  // cost above sales: gross loss 50,000
    AddRow(books, "2024/04/12", "30000", 61, 0);   // operating loss 80,000
    AddRow(books, "2024/04/13", "100000", 0, 82);  // extraordinary gain: profit 20,000
    const Statements s = Corporate(books);
    const StatementPage& pl = *s.Page("損益計算書");
    EXPECT_EQ(pl.Amount("売上総損失"), 50000);
    EXPECT_EQ(pl.Find("売上総利益"), nullptr);
    EXPECT_EQ(pl.Amount("営業損失"), 80000);
    EXPECT_EQ(pl.Amount("経常損失"), 80000);
    EXPECT_EQ(pl.Amount("税引前当期純利益"), 20000);
    EXPECT_EQ(pl.Amount("当期純利益"), 20000);
}

// A period that starts later: the profit and loss of the months from its start, the
// balance sheet at its end, and the changes from the balance just before the start.
//   From 2024/05/01: 売上高 300,000 - 50,000 = 250,000; 販管費 80,000 + 15,000 = 95,000;
//   期首 100,000, 期末 120,000 -> 売上原価 -20,000 ... 売上総利益 270,000; 営業利益 175,000;
//   経常 168,000; 税引前 148,000; 当期純利益 88,000.
//   繰越利益剰余金 at the start: 400,000 + April's 1,200,000 - 600,000 - 200,000 = 800,000,
//   at the end 888,000 as for the whole year.
TEST(CorporateStatements, PeriodStartingLaterTakesTheMonthsFromItsStart) {
    StatementPeriod period;
    period.from = QDate(2024, 5, 1);
    const Statements s = Corporate(CompanyYear(), period);
    const StatementPage& pl = *s.Page("損益計算書");
    EXPECT_EQ(pl.Amount("売上高"), 250000);
    EXPECT_EQ(pl.Amount("当期商品仕入高"), 0);
    EXPECT_EQ(pl.Amount("売上原価"), -20000);
    EXPECT_EQ(pl.Amount("売上総利益"), 270000);
    EXPECT_EQ(pl.Amount("販売費及び一般管理費"), 95000);
    EXPECT_EQ(pl.Amount("当期純利益"), 88000);
    EXPECT_EQ(s.Page("貸借対照表")->Amount("資産合計"), 4148000);
    const StatementPage& changes = *s.Page("株主資本等変動計算書");
    EXPECT_EQ(changes.Amount("繰越利益剰余金", 0), 800000);
    EXPECT_EQ(changes.Amount("繰越利益剰余金", 1), 88000);
    EXPECT_EQ(changes.Amount("繰越利益剰余金", 2), 888000);
    EXPECT_EQ(s.PeriodText(), "自 2024年5月1日 至 2025年3月31日");
}
