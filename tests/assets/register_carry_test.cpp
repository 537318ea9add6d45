#include "assets/register_carry.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "assets/asset_builders.h"
#include "assets/register_file.h"
#include "assets/schedule.h"
#include "storage/locations.h"
#include "yearend/asset_register_carry.h"

using namespace tovmira;
using namespace tovmira::assets;
using test::AssetOf;

namespace {

AssetRegister Year2024() {
    AssetRegister assets;
    assets.year = 2024;
    // 定額法 life 4 (0.250) from 2024-07-01: 6 months, 480,000 x 0.250 x 6/12 = 60,000.
    assets.assets.push_back(
        AssetOf(1, "パソコン", Method::StraightLine, 480000, QDate(2024, 7, 1), 4));
    // Scrapped in 2024: gone from the next year.
    Asset old =
        AssetOf(2, "旧プリンター", Method::StraightLine, 200000, QDate(2020, 1, 1), 5, 40000);
    old.disposal = Disposal{QDate(2024, 3, 31), 0};
    assets.assets.push_back(old);
    // Written off whole in 2024: nothing left to carry.
    assets.assets.push_back(
        AssetOf(3, "複合機", Method::ImmediateWriteOff, 250000, QDate(2024, 5, 1), 5));
    // A lump-sum asset goes on for its three years: 150,000 / 3 = 50,000 a year.
    assets.assets.push_back(AssetOf(4, "エアコン", Method::LumpSum, 150000, QDate(2024, 12, 1), 0));
    assets.postings.push_back(
        {PostingRecord::Kind::Depreciation, 2024, 0, QDateTime(QDate(2025, 1, 5), QTime(10, 0))});
    return assets;
}

}  // namespace

TEST(RegisterCarry, TwoCarriesTakeTheYearEndBookValuesAsOpeningValues) {
    const AssetRegister first = CarryRegister(Year2024(), kIndividual);
    EXPECT_EQ(first.year, 2025);
    EXPECT_TRUE(first.postings.empty());
    ASSERT_EQ(first.assets.size(), 2u);
    EXPECT_EQ(first.assets[0].id, 1);
    EXPECT_EQ(first.assets[0].opening, 420000);  // 480,000 - 60,000
    EXPECT_EQ(first.assets[1].id, 4);
    EXPECT_EQ(first.assets[1].opening, 100000);  // 150,000 - 50,000

    // 2025: 480,000 x 0.250 = 120,000 -> 300,000; the lump sum 50,000 -> 50,000.
    const AssetRegister second = CarryRegister(first, kIndividual);
    EXPECT_EQ(second.year, 2026);
    ASSERT_EQ(second.assets.size(), 2u);
    EXPECT_EQ(second.assets[0].opening, 300000);
    EXPECT_EQ(second.assets[1].opening, 50000);
    // The schedule of the carried year starts from those values.
    const Schedule schedule = ComputeSchedule(second, kIndividual, PeriodOf(second));
    ASSERT_EQ(schedule.rows.size(), 2u);
    EXPECT_EQ(schedule.rows[0].figures.opening, 300000);
    EXPECT_EQ(schedule.rows[1].figures.closing, 0);  // the lump sum's third year

    // RegisterForYear reaches the same, and refuses a year before the register's.
    QString problem;
    EXPECT_EQ(RegisterForYear(Year2024(), kIndividual, 2026, &problem), second);
    EXPECT_TRUE(problem.isEmpty());
    RegisterForYear(Year2024(), kIndividual, 2023, &problem);
    EXPECT_EQ(problem, u"固定資産台帳は2024年度のものです");
}

TEST(RegisterCarry, TheYearEndCarriesTheFileAndAnUpdateKeepsTheNextYearsOwnAssets) {
    QTemporaryDir dir;
    Locations locations;
    locations.dataFolder = dir.path();
    const QString closed = QStringLiteral("山田商店2024");
    const QString next = QStringLiteral("山田商店2025");
    // No register: nothing is written.
    EXPECT_TRUE(CarryAssetRegister(locations, closed, next, true, kIndividual).ok);
    EXPECT_FALSE(ReadRegister(RegisterPath(locations, next)).read.found());

    ASSERT_TRUE(WriteRegister(RegisterPath(locations, closed), Year2024()).ok);
    EXPECT_TRUE(CarryAssetRegister(locations, closed, next, true, kIndividual).ok);
    RegisterRead carried = ReadRegister(RegisterPath(locations, next));
    EXPECT_EQ(carried.assets, CarryRegister(Year2024(), kIndividual));

    // The next year buys a desk and posts; then the closed year is carried again.
    AssetRegister nextYear = carried.assets;
    nextYear.assets.push_back(AssetOf(5, "机", Method::StraightLine, 300000, QDate(2025, 3, 1), 8));
    nextYear.postings.push_back(
        {PostingRecord::Kind::Disposal, 2025, 4, QDateTime(QDate(2025, 3, 2), QTime(8, 0))});
    ASSERT_TRUE(WriteRegister(RegisterPath(locations, next), nextYear).ok);
    EXPECT_TRUE(CarryAssetRegister(locations, closed, next, false, kIndividual).ok);
    carried = ReadRegister(RegisterPath(locations, next));
    EXPECT_EQ(carried.assets, nextYear);
}
