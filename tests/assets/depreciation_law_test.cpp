// The year's depreciation against figures worked out by hand from the law; the
// arithmetic of every case is written beside it.
#include <gtest/gtest.h>

#include "assets/asset_builders.h"
#include "assets/register_carry.h"
#include "assets/schedule.h"

using namespace tovmira;
using namespace tovmira::assets;
using test::AssetOf;

namespace {

const ScheduleRow* RowOf(const Schedule& schedule, int id) {
    for (const ScheduleRow& row : schedule.rows)
        if (row.asset.id == id) return &row;
    return nullptr;
}

// Eleven assets put to use in 2025 whose costs add up to exactly 3,000,000 yen:
// ten at 280,000 and one at 200,000; then one more at 250,000 in November.
AssetRegister CapRegister() {
    AssetRegister assets;
    assets.year = 2025;
    for (int i = 1; i <= 10; ++i)
        assets.assets.push_back(
            AssetOf(i, "パソコン", Method::ImmediateWriteOff, 280000, QDate(2025, i, 10), 4));
    assets.assets.push_back(
        AssetOf(11, "複合機", Method::ImmediateWriteOff, 200000, QDate(2025, 10, 20), 5));
    assets.assets.push_back(
        AssetOf(12, "サーバー", Method::ImmediateWriteOff, 250000, QDate(2025, 11, 5), 4));
    return assets;
}

struct LawCase {
    const char* what;
    BusinessType type;
    int year;
    AssetRegister assets;
    int id;  // the asset whose figures are checked
    int months;
    const char* rate;
    std::int64_t ordinary;
    std::int64_t expensed;
    std::int64_t closing;
};

AssetRegister One(int year, const Asset& asset) {
    AssetRegister assets;
    assets.year = year;
    assets.assets.push_back(asset);
    return assets;
}

Asset WithRevisedBase(Asset asset, std::int64_t base) {
    asset.revisedBase = base;
    return asset;
}

Asset WithShare(Asset asset, int percent) {
    asset.businessPercent = percent;
    return asset;
}

Asset WithDisposal(Asset asset, const QDate& date, std::int64_t proceeds) {
    asset.disposal = Disposal{date, proceeds};
    return asset;
}

}  // namespace

TEST(DepreciationLaw, YearFiguresMatchTheLawWorkedByHand) {
    const QDate old(2000, 1, 10);
    const LawCase cases[] = {
        // 定額法, life 6 (0.167), in use 2025-09-20: Sep 20 - Dec 31 is three whole
        // months and a part, 4 months. 500,000 x 0.167 x 4/12 = 27,833.33 -> 27,834
        // (rounded up); 500,000 - 27,834 = 472,166.
        {"straight line bought mid-year", kIndividual, 2025,
         One(2025, AssetOf(1, "厨房機器", Method::StraightLine, 500000, QDate(2025, 9, 20), 6)), 1,
         4, "0.167", 27834, 27834, 472166},
        // 200 % 定率法, life 10 (0.200, revised 0.250, guarantee 0.06552), cost
        // 1,000,000, sixth year: 327,680 x 0.200 = 65,536 is not below the guarantee
        // 1,000,000 x 0.06552 = 65,520: no switch; 327,680 - 65,536 = 262,144.
        {"declining balance before the switch", kCorporate, 2025,
         One(2025,
             AssetOf(2, "機械", Method::DecliningBalance, 1000000, QDate(2020, 1, 1), 10, 327680)),
         2, 12, "0.200", 65536, 65536, 262144},
        // Seventh year: 262,144 x 0.200 = 52,428.8 < 65,520, so the revised rate on
        // the 改定取得価額 262,144: x 0.250 = 65,536; 262,144 - 65,536 = 196,608.
        {"declining balance in its switch year", kCorporate, 2025,
         One(2025,
             AssetOf(3, "機械", Method::DecliningBalance, 1000000, QDate(2019, 1, 1), 10, 262144)),
         3, 12, "0.250", 65536, 65536, 196608},
        // Tenth year: 262,144 x 0.250 = 65,536 would leave nothing; one yen stays:
        // 65,536 - 1 = 65,535.
        {"declining balance down to the one yen", kCorporate, 2025,
         One(2025, WithRevisedBase(AssetOf(4, "機械", Method::DecliningBalance, 1000000,
                                           QDate(2016, 1, 1), 10, 65536),
                                   262144)),
         4, 12, "0.250", 65535, 65535, 1},
        // 旧定額法, life 10 (0.100), cost 1,000,000: 1,000,000 x 0.9 x 0.100 = 90,000 a
        // year, but only down to the 5 % kept, 1,000,000 - 950,000 = 50,000: from a
        // book value of 100,000 the year takes 50,000.
        {"old straight line reaching 95 %", kIndividual, 2025,
         One(2025, AssetOf(5, "店舗設備", Method::OldStraightLine, 1000000, old, 10, 100000)), 5,
         12, "0.100", 50000, 50000, 50000},
        // The next year the tail: (50,000 - 1) x 12/60 = 9,999.8 -> 10,000.
        {"old straight line, first year of the tail", kIndividual, 2025,
         One(2025, AssetOf(6, "店舗設備", Method::OldStraightLine, 1000000, old, 10, 50000)), 6, 12,
         "1/5", 10000, 10000, 40000},
        // Fifth year of the tail: 10,000 would leave nothing; 9,999 leaves one yen.
        {"old straight line, last year of the tail", kIndividual, 2025,
         One(2025, AssetOf(7, "店舗設備", Method::OldStraightLine, 1000000, old, 10, 10000)), 7, 12,
         "1/5", 9999, 9999, 1},
        // 一括償却資産 put to use in December: a third of 150,000 = 50,000 for an
        // individual whatever the months; for a corporation 150,000 x 12/36 = 50,000.
        {"lump sum bought in December, individual", kIndividual, 2025,
         One(2025, AssetOf(8, "エアコン", Method::LumpSum, 150000, QDate(2025, 12, 10), 0)), 8, 12,
         "1/3", 50000, 50000, 100000},
        {"lump sum bought in December, corporation", kCorporate, 2025,
         One(2025, AssetOf(9, "エアコン", Method::LumpSum, 150000, QDate(2025, 12, 10), 0)), 9, 12,
         "1/3", 50000, 50000, 100000},
        // The write-off below the annual total: the first 280,000 (in use from
        // January 10, 12 months) goes whole.
        {"immediate write-off below the cap", kIndividual, 2025, CapRegister(), 1, 12, "", 280000,
         280000, 0},
        // The eleventh asset brings the total to 10 x 280,000 + 200,000 = 3,000,000,
        // which the total allows ("達するまで"): written off whole.
        {"immediate write-off at the cap", kIndividual, 2025, CapRegister(), 11, 3, "", 200000,
         200000, 0},
        // The twelfth would pass 3,000,000 and is depreciated by 定額法 instead, life 4
        // (0.250), Nov 5 - Dec 31 = 2 months: 250,000 x 0.250 x 2/12 = 10,416.67 ->
        // 10,417; 250,000 - 10,417 = 239,583.
        {"immediate write-off over the cap", kIndividual, 2025, CapRegister(), 12, 2, "0.250",
         10417, 10417, 239583},
        // 350,000 acquired 2026-03-31 is not under 300,000: 定額法 life 4, Mar 31 - Dec
        // 31 = 10 months: 350,000 x 0.250 x 10/12 = 72,916.67 -> 72,917.
        {"350,000 yen acquired on 2026-03-31", kIndividual, 2026,
         One(2026, AssetOf(13, "複合機", Method::ImmediateWriteOff, 350000, QDate(2026, 3, 31), 4)),
         13, 10, "0.250", 72917, 72917, 277083},
        // The same acquired 2026-04-01 is under the raised limit of 400,000: whole.
        {"350,000 yen acquired on 2026-04-01", kIndividual, 2026,
         One(2026, AssetOf(14, "複合機", Method::ImmediateWriteOff, 350000, QDate(2026, 4, 1), 4)),
         14, 9, "", 350000, 350000, 0},
        // A car, life 6 (0.167), from April (9 months): 2,400,000 x 0.167 x 9/12 =
        // 300,600; 60 % of it, 180,360, is expense; the book value falls by all of it.
        {"individual's car at 60 % business share", kIndividual, 2025,
         One(2025,
             WithShare(AssetOf(15, "乗用車", Method::StraightLine, 2400000, QDate(2025, 4, 1), 6),
                       60)),
         15, 9, "0.167", 300600, 180360, 2099400},
        // Sold 2025-07-20, 定額法 life 5 (0.200), cost 600,000, book 360,000 at the
        // start: Jan 1 - Jul 20 = 7 months, 600,000 x 0.200 x 7/12 = 70,000; the rest
        // 290,000 leaves the books with the sale.
        {"disposal in July", kIndividual, 2025,
         One(2025, WithDisposal(AssetOf(16, "配送車", Method::StraightLine, 600000,
                                        QDate(2022, 1, 1), 5, 360000),
                                QDate(2025, 7, 20), 200000)),
         16, 7, "0.200", 70000, 70000, 0},
    };
    for (const LawCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Schedule schedule = ComputeSchedule(c.assets, c.type, PeriodOfYear(c.year, 1));
        const ScheduleRow* row = RowOf(schedule, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->figures.months, c.months);
        EXPECT_EQ(row->figures.rate, QString::fromUtf8(c.rate));
        EXPECT_EQ(row->figures.ordinary, c.ordinary);
        EXPECT_EQ(row->figures.total, c.ordinary);
        EXPECT_EQ(row->figures.expensed, c.expensed);
        EXPECT_EQ(row->figures.closing, c.closing);
    }
}

TEST(DepreciationLaw, DeclineWalksThroughItsSwitchToTheOneYenYearByYear) {
    // 200 % 定率法, life 10, cost 1,000,000 from 2016-01-01, carried year by year:
    // 200,000 160,000 128,000 102,400 81,920 65,536 (book 262,144), then the revised
    // rate 262,144 x 0.250 = 65,536 three times and 65,535 for the one yen.
    AssetRegister assets =
        One(2016, AssetOf(1, "機械", Method::DecliningBalance, 1000000, QDate(2016, 1, 1), 10));
    const std::int64_t expected[] = {200000, 160000, 128000, 102400, 81920,
                                     65536,  65536,  65536,  65536,  65535};
    for (std::int64_t amount : expected) {
        SCOPED_TRACE(assets.year);
        const Schedule schedule = ComputeSchedule(assets, kCorporate, PeriodOf(assets));
        ASSERT_EQ(schedule.rows.size(), 1u);
        EXPECT_EQ(schedule.rows[0].figures.ordinary, amount);
        assets = CarryRegister(assets, kCorporate);
    }
    ASSERT_EQ(assets.year, 2026);
    ASSERT_EQ(assets.assets.size(), 1u);
    EXPECT_EQ(assets.assets[0].opening, 1);
    EXPECT_EQ(assets.assets[0].revisedBase, 262144);
    // The one yen stays on the books and takes nothing more.
    const Schedule after = ComputeSchedule(assets, kCorporate, PeriodOf(assets));
    ASSERT_EQ(after.rows.size(), 1u);
    EXPECT_EQ(after.rows[0].figures.ordinary, 0);
    EXPECT_EQ(after.rows[0].figures.closing, 1);
}

TEST(DepreciationLaw, AnAssetWithoutOpeningValueIsFollowedFromItsFirstYear) {
    // The machine above without a register value in 2022: 2016 to 2021 take
    // 200,000, 160,000, 128,000, 102,400, 81,920 and 65,536, so 2022 begins at
    // 262,144 and is the year of the switch: 262,144 x 0.250 = 65,536.
    const AssetRegister assets =
        One(2022, AssetOf(1, "機械", Method::DecliningBalance, 1000000, QDate(2016, 1, 1), 10));
    const Schedule schedule = ComputeSchedule(assets, kCorporate, PeriodOf(assets));
    ASSERT_EQ(schedule.rows.size(), 1u);
    EXPECT_EQ(schedule.rows[0].figures.opening, 262144);
    EXPECT_EQ(schedule.rows[0].figures.ordinary, 65536);
    EXPECT_EQ(schedule.rows[0].figures.rate, u"0.250");
    EXPECT_FALSE(schedule.warnings.isEmpty());  // says the value was worked out
}

TEST(DepreciationLaw, WriteOffNeedsABlueReturnAndIsCappedForAShortCorporateYear) {
    AssetRegister assets =
        One(2025, AssetOf(1, "パソコン", Method::ImmediateWriteOff, 250000, QDate(2025, 10, 1), 4));
    assets.blueReturn = false;
    // Without a blue return 定額法: 250,000 x 0.250 x 3/12 = 15,625.
    Schedule schedule = ComputeSchedule(assets, kIndividual, PeriodOf(assets));
    ASSERT_EQ(schedule.rows.size(), 1u);
    EXPECT_EQ(schedule.rows[0].figures.ordinary, 15625);
    EXPECT_EQ(schedule.warnings.size(), 1);

    // A corporation's first year of three months (2025-10-01 to 12-31) allows
    // 3,000,000 x 3/12 = 750,000: three assets of 250,000 go, a fourth does not.
    assets.blueReturn = true;
    for (int id = 2; id <= 4; ++id)
        assets.assets.push_back(
            AssetOf(id, "パソコン", Method::ImmediateWriteOff, 250000, QDate(2025, 10, 1 + id), 4));
    schedule = ComputeSchedule(assets, kCorporate, {QDate(2025, 10, 1), QDate(2025, 12, 31)});
    ASSERT_EQ(schedule.rows.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(schedule.rows[i].figures.ordinary, 250000) << i;
    EXPECT_LT(schedule.rows[3].figures.ordinary, 250000);
    EXPECT_EQ(schedule.rows[3].figures.method, Method::DecliningBalance);
}

TEST(DepreciationLaw, MethodsTheLawDoesNotAllowAreWarnedAboutNotRefused) {
    Asset building = AssetOf(1, "店舗", Method::DecliningBalance, 10000000, QDate(2025, 1, 1), 22);
    building.kind = QStringLiteral("建物");
    Asset fixture =
        AssetOf(2, "電気設備", Method::DecliningBalance, 1000000, QDate(2025, 1, 1), 15);
    fixture.kind = QStringLiteral("建物附属設備");
    AssetRegister assets = One(2025, building);
    assets.assets.push_back(fixture);
    const Schedule schedule = ComputeSchedule(assets, kCorporate, PeriodOf(assets));
    ASSERT_EQ(schedule.rows.size(), 2u);
    // Still computed by the method chosen: 10,000,000 x 0.091 (200 %, life 22).
    EXPECT_EQ(schedule.rows[0].figures.ordinary, 910000);
    const QString warnings = schedule.warnings.join(u'\n');
    EXPECT_TRUE(warnings.contains(QStringLiteral("店舗: 平成10年4月1日以後に取得した建物")))
        << warnings.toStdString();
    EXPECT_TRUE(warnings.contains(QStringLiteral("電気設備: 平成28年4月1日以後")))
        << warnings.toStdString();
    // An individual is told the declining balance needs its election.
    const Schedule individual = ComputeSchedule(
        One(2025, AssetOf(3, "機械", Method::DecliningBalance, 1000000, QDate(2025, 1, 1), 10)),
        kIndividual, PeriodOfYear(2025, 1));
    EXPECT_TRUE(individual.warnings.join(u'\n').contains(QStringLiteral("届出")));
    EXPECT_EQ(individual.rows[0].figures.ordinary, 200000);
}
