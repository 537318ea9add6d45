// Page 3's 減価償却費の計算 of the blue form from the asset register.
#include "statements/depreciation_page.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "assets/asset_builders.h"
#include "assets/register_file.h"
#include "statements/blue_return.h"
#include "statements/statements_fixture.h"
#include "storage/accounting_file_writer.h"
#include "support/program_run.h"

using namespace tovmira;
using namespace tovmira::assets;
using namespace tovmira::statements;

namespace {

// A car bought in April 2025, 60 % business, and a desk carried in:
//   car  2,400,000 定額法 6 years (0.167): 2,400,000 x 0.167 x 9/12 = 300,600,
//        expense 60 % = 180,360, book value 2,099,400;
//   desk 300,000 定額法 8 years (0.125) from 112,500: 37,500, book value 75,000.
// Totals: cost 2,700,000, base 2,700,000, depreciation 338,100, in expenses
// 180,360 + 37,500 = 217,860, book value 2,174,400.
AssetRegister CarAndDesk() {
    AssetRegister assets;
    assets.year = 2025;
    Asset car = test::AssetOf(1, "乗用車", Method::StraightLine, 2400000, QDate(2025, 4, 1), 6);
    car.businessPercent = 60;
    assets.assets.push_back(car);
    assets.assets.push_back(
        test::AssetOf(2, "机", Method::StraightLine, 300000, QDate(2020, 1, 1), 8, 112500));
    return assets;
}

// An individual's year with sales and the depreciation the books hold in slot 78.
Books YearWithDepreciation(const QString& depreciation) {
    Books books = test::BooksOfType(kIndividual);
    test::AddRow(books, "2025/03/01", "5000000", 0, 40);
    test::AddRow(books, "2025/12/31", depreciation, 78, 16);
    return books;
}

Statements BlueOf(const Books& books) {
    return ComputeStatements(StatementForm::Blue, books, {}, {}, QStringLiteral("山田商店"));
}

}  // namespace

TEST(DepreciationPage, PageThreeHoldsTheScheduleAndItsTotalsAfterTheOtherParts) {
    Statements blue = BlueOf(YearWithDepreciation("217860"));
    AddDepreciationPage(blue, CarAndDesk(), kIndividual);

    const StatementPage* page = blue.Section(QStringLiteral("3"), kDepreciationPageTitle);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->lines.size(), 3u);
    EXPECT_EQ(page->lines[0].caption, u"乗用車");
    EXPECT_EQ(page->lines[0].detail, u"数量1 2025/04/01 定額法 6年 0.167 9/12月 事業専用60%");
    EXPECT_EQ(page->lines[0].amounts,
              (std::vector<std::int64_t>{2400000, 2400000, 300600, 0, 300600, 180360, 2099400}));
    EXPECT_EQ(page->lines[2].caption, u"計");
    EXPECT_EQ(page->lines[2].amounts,
              (std::vector<std::int64_t>{2700000, 2700000, 338100, 0, 338100, 217860, 2174400}));
    // Page 1's 減価償却費 is the schedule's total in expenses: nothing to note.
    EXPECT_EQ(blue.Page(QStringLiteral("1"))->Amount(QStringLiteral("18")), 217860);
    EXPECT_TRUE(blue.notes.isEmpty());

    // After the rent and interest parts of page 3, before page 4.
    qsizetype at = -1;
    for (std::size_t i = 0; i < blue.pages.size(); ++i)
        if (blue.pages[i].title == kDepreciationPageTitle) at = qsizetype(i);
    ASSERT_GT(at, 0);
    EXPECT_EQ(blue.pages[std::size_t(at - 1)].id, u"3");
    ASSERT_LT(at + 1, qsizetype(blue.pages.size()));
    EXPECT_EQ(blue.pages[std::size_t(at + 1)].id, u"4");
}

TEST(DepreciationPage, ANoteSaysWhenTheBooksDepreciationDiffersFromTheSchedule) {
    Statements blue = BlueOf(YearWithDepreciation("200000"));
    AddDepreciationPage(blue, CarAndDesk(), kIndividual);
    EXPECT_EQ(blue.notes,
              QStringList{u"帳簿の減価償却費（200000円）は減価償却費の計算の必要経費算入額"
                          u"（217860円）と異なります"_qs});

    // A register without assets, or of a later year, adds nothing.
    Statements plain = BlueOf(YearWithDepreciation("200000"));
    const std::size_t pages = plain.pages.size();
    AddDepreciationPage(plain, AssetRegister{}, kIndividual);
    AssetRegister later = CarAndDesk();
    later.year = 2026;
    AddDepreciationPage(plain, later, kIndividual);
    EXPECT_EQ(plain.pages.size(), pages);
    EXPECT_TRUE(plain.notes.isEmpty());
}

// The tool's statements show page 3 from the file's register, and the note.
TEST(DepreciationPage, TheToolsStatementsShowPageThreeFromTheRegister) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("山田商店2025"));
    ASSERT_TRUE(WriteAccountingFile(file, YearWithDepreciation("200000")).ok);
    ASSERT_TRUE(WriteRegister(RegisterPathBeside(file), CarAndDesk()).ok);
    const test::ProgramRun run = test::RunCli({"statements", file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    EXPECT_TRUE(out.contains(u"3,,計／本年分の必要経費算入額,217860"_qs)) << out.toStdString();
    EXPECT_TRUE(
        out.contains(u"3,,乗用車（数量1 2025/04/01 定額法 6年 0.167 9/12月 事業専用60%）"
                     u"／本年分の普通償却費,300600"_qs));
    EXPECT_TRUE(run.err.contains(u"注意: 帳簿の減価償却費（200000円）"_qs));
}
