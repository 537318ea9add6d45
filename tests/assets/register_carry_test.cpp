#include "assets/register_carry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "assets/asset_builders.h"
#include "assets/register_file.h"
#include "assets/schedule.h"
#include "storage/locations.h"
#include "support/test_support.h"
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

// An individual's register of 2026, as it was at the first carry-forward. Straight
// line: the car 3,000,000 over 6 years (0.167) takes 501,000 a year, the copier
// 600,000 over 5 years (0.200) 120,000. The car's opening value was entered 1,000
// yen too high (2,500,000 for 2,499,000).
AssetRegister Year2026() {
    AssetRegister assets;
    assets.year = 2026;
    Asset car = AssetOf(1, "乗用車", Method::StraightLine, 3000000, QDate(2025, 1, 1), 6, 2500000);
    car.businessPercent = 60;
    assets.assets.push_back(car);
    assets.assets.push_back(
        AssetOf(2, "複合機", Method::StraightLine, 600000, QDate(2024, 1, 1), 5, 360000));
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

// A repeated carry-forward changes in the next year only what the closed year
// decides, after changes on both sides since the first carry.
TEST(RegisterCarry, AnUpdateTakesTheClosedYearsBookValuesAndKeepsTheNextYearsEntries) {
    // The first carry: the car 2,500,000 - 501,000 = 1,999,000, the copier
    // 360,000 - 120,000 = 240,000.
    AssetRegister next = CarryRegister(Year2026(), kIndividual);
    ASSERT_EQ(next.assets.size(), 2u);
    EXPECT_EQ(next.assets[0].opening, 1999000);
    EXPECT_EQ(next.assets[1].opening, 240000);

    // 2027 raises the car's business share and enters a shelf it had from 2025, under
    // the next free id there, 3; it has posted its depreciation and keeps white books.
    next.assets[0].businessPercent = 70;
    const Asset shelf =
        AssetOf(3, "本棚", Method::StraightLine, 250000, QDate(2025, 6, 1), 8, 203000);
    next.assets.push_back(shelf);
    next.postings.push_back(
        {PostingRecord::Kind::Depreciation, 2027, 0, QDateTime(QDate(2027, 12, 31), QTime(9, 0))});
    next.blueReturn = false;

    // 2026 corrects the car's opening value, scraps the copier on 2026/11/30 and
    // enters a computer bought 2026/12/01 under its next free id, also 3: one month
    // of 240,000 x 0.250 is 5,000, leaving 235,000.
    AssetRegister closed = Year2026();
    closed.assets[0].opening = 2499000;
    closed.assets[1].disposal = Disposal{QDate(2026, 11, 30), 0};
    closed.assets.push_back(
        AssetOf(3, "パソコン", Method::StraightLine, 240000, QDate(2026, 12, 1), 4));

    const RegisterUpdate update = UpdateCarriedRegister(closed, next, kIndividual);
    ASSERT_TRUE(update.ok) << update.error.toStdString();
    AssetRegister expected = next;
    expected.assets[0].opening = 1998000;  // 2,499,000 - 501,000, at 70 %
    expected.assets.erase(expected.assets.begin() + 1);
    Asset computer = closed.assets[2];
    computer.id = 4;
    computer.opening = 235000;
    expected.assets.push_back(computer);
    EXPECT_EQ(update.assets, expected);
    EXPECT_EQ(update.keptAsEntered, QStringList{QStringLiteral("乗用車")});
    EXPECT_EQ(update.removed, QStringList{QStringLiteral("複合機")});

    // Once more: the computer is known under its new id and the register stays.
    const RegisterUpdate again = UpdateCarriedRegister(closed, update.assets, kIndividual);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.assets, expected);
    EXPECT_EQ(again.keptAsEntered, QStringList{QStringLiteral("乗用車")});
    EXPECT_TRUE(again.removed.isEmpty());

    // A next register of another year is not taken for the one that follows.
    AssetRegister later = next;
    later.year = 2028;
    const RegisterUpdate refused = UpdateCarriedRegister(closed, later, kIndividual);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error,
              u"次年度の固定資産台帳は2028年度のもので、2027年度のものではありません");
}

// Which of the next year's assets is the closed year's: the id, with the name or
// the date of acquisition agreeing; or, under another id, everything else. A sale
// the next year entered for itself is no difference to name.
TEST(RegisterCarry, AnUpdateKnowsTheClosedYearsAssetByItsIdAndNameOrDate) {
    AssetRegister closed;
    closed.year = 2026;
    // 480,000 over 4 years from 2026/01/01: 120,000, leaving 360,000.
    closed.assets.push_back(AssetOf(1, "机", Method::StraightLine, 480000, QDate(2026, 1, 1), 4));
    const Asset carried = CarryRegister(closed, kIndividual).assets.at(0);
    ASSERT_EQ(carried.opening, 360000);

    struct Case {
        const char* what;
        std::function<void(Asset&)> edit;  // the next year's entry, from the carried one
        bool same;                         // taken as the closed year's desk
        bool named;                        // named as entered otherwise in the next year
    };
    const Case cases[] = {
        {"unchanged", [](Asset&) {}, true, false},
        {"renamed", [](Asset& a) { a.name = QStringLiteral("事務机"); }, true, true},
        {"redated", [](Asset& a) { a.acquired = a.inUse = QDate(2026, 2, 1); }, true, true},
        {"sold in the next year",
         [](Asset& a) {
             a.disposal = Disposal{QDate(2027, 5, 31), 100000};
         },
         true, false},
        {"another asset under the same id",
         [](Asset& a) {
             a.name = QStringLiteral("椅子");
             a.acquired = a.inUse = QDate(2027, 3, 1);
             a.opening.reset();
         },
         false, false},
        {"the desk under another id", [](Asset& a) { a.id = 7; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetRegister next;
        next.year = 2027;
        Asset own = carried;
        own.opening = 1;  // a value the update is to replace when it is the desk
        c.edit(own);
        next.assets.push_back(own);
        const RegisterUpdate update = UpdateCarriedRegister(closed, next, kIndividual);
        ASSERT_TRUE(update.ok);
        ASSERT_EQ(update.assets.assets.size(), c.same ? 1u : 2u);
        const Asset& first = update.assets.assets[0];
        EXPECT_EQ(first.id, own.id);
        EXPECT_EQ(first.name, own.name);
        EXPECT_EQ(first.acquired, own.acquired);
        EXPECT_EQ(first.disposal, own.disposal);
        EXPECT_EQ(update.keptAsEntered.size(), c.named ? 1 : 0);
        EXPECT_TRUE(update.removed.isEmpty());
        if (c.same) {
            EXPECT_EQ(first.opening, 360000);
        } else {
            EXPECT_EQ(first.opening, std::nullopt);
            Asset desk = carried;
            desk.id = 2;
            EXPECT_EQ(update.assets.assets[1], desk);
        }
    }
}

// The file: an update writes only what changed, and a next-year register that
// cannot be read entirely is not replaced.
TEST(RegisterCarry, TheYearEndLeavesAnUnreadableOrUnchangedNextRegisterAsItIs) {
    QTemporaryDir dir;
    Locations locations;
    locations.dataFolder = dir.path();
    const QString closed = QStringLiteral("山田商店2026");
    const QString next = QStringLiteral("山田商店2027");
    const QString nextPath = RegisterPath(locations, next);
    ASSERT_TRUE(WriteRegister(RegisterPath(locations, closed), Year2026()).ok);

    // Written by hand with a comment of its own: an update that changes nothing
    // leaves the bytes.
    const QByteArray own =
        "# 手で書いた台帳\n" + FormatRegister(CarryRegister(Year2026(), kIndividual));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(nextPath).path()));
    {
        QFile file(nextPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(own), own.size());
    }
    const AssetRegisterCarry same = CarryAssetRegister(locations, closed, next, false, kIndividual);
    EXPECT_TRUE(same.ok) << same.error.toStdString();
    EXPECT_EQ(test::ReadBytes(nextPath), own);

    // A line it cannot read: the file stays, and the failure names the line.
    const QByteArray damaged = own + "[asset]\nid=9\nname=棚\ncost=abc\n";
    {
        QFile file(nextPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(damaged), damaged.size());
    }
    const AssetRegisterCarry refused =
        CarryAssetRegister(locations, closed, next, false, kIndividual);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains(u"cost=abc")) << refused.error.toStdString();
    EXPECT_EQ(test::ReadBytes(nextPath), damaged);
}
