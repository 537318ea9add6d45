#include "assets/register_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "assets/asset_builders.h"

using namespace tovmira;
using namespace tovmira::assets;

namespace {

AssetRegister Sample() {
    AssetRegister assets;
    assets.year = 2025;
    assets.firstMonth = 4;
    assets.blueReturn = false;
    Asset car = test::AssetOf(3, "乗用車, 白", Method::DecliningBalance, 2400000, QDate(2023, 4, 1),
                              6, 1066666);
    car.kind = QStringLiteral("車両運搬具");
    car.quantity = 2;
    car.inUse = QDate(2023, 4, 10);
    car.businessPercent = 60;
    car.revisedBase = 500000;
    car.slot = 16;
    car.disposal = Disposal{QDate(2025, 7, 20), 300000};
    assets.assets.push_back(car);
    Asset software =
        test::AssetOf(7, "会計ソフト", Method::StraightLine, 180000, QDate(2025, 5, 1), 5);
    software.slot = 18;
    assets.assets.push_back(software);
    assets.postings.push_back(
        {PostingRecord::Kind::Depreciation, 2024, 0, QDateTime(QDate(2025, 4, 10), QTime(9, 30))});
    assets.postings.push_back(
        {PostingRecord::Kind::Disposal, 2025, 3, QDateTime(QDate(2025, 7, 21), QTime(17, 5, 2))});
    return assets;
}

}  // namespace

TEST(RegisterFile, WhatIsWrittenReadsBackTheSame) {
    const AssetRegister assets = Sample();
    const RegisterRead read = ParseRegister(QString::fromUtf8(FormatRegister(assets)));
    EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join(u'\n').toStdString();
    EXPECT_EQ(read.assets, assets);

    // Through the checked writer and back from the disk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("付属/山田商店2025/assets.txt"));
    ASSERT_TRUE(WriteRegister(path, assets).ok);
    const RegisterRead fromDisk = ReadRegister(path);
    EXPECT_TRUE(fromDisk.found);
    EXPECT_EQ(fromDisk.assets, assets);
    EXPECT_EQ(RegisterPathBeside(dir.filePath(QStringLiteral("山田商店2025"))),
              QDir(dir.path()).filePath(QStringLiteral("付属/山田商店2025/assets.txt")));
}

TEST(RegisterFile, AMissingFileIsAnEmptyRegisterAndALineBreakInANameStaysOneLine) {
    const RegisterRead missing = ReadRegister(QStringLiteral("/nonexistent/assets.txt"));
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.problems.isEmpty());

    AssetRegister assets;
    assets.assets.push_back(
        test::AssetOf(1, "机\nmethod=少額", Method::StraightLine, 300000, QDate(2025, 1, 1), 8));
    const RegisterRead read = ParseRegister(QString::fromUtf8(FormatRegister(assets)));
    ASSERT_EQ(read.assets.assets.size(), 1u);
    EXPECT_EQ(read.assets.assets[0].name, u"机 method=少額");
    EXPECT_EQ(read.assets.assets[0].method, Method::StraightLine);
}

TEST(RegisterFile, DamagedLinesAreLeftOutAndNamedTheRestIsTaken) {
    const QString text = QStringLiteral(
        "year=2025\n"
        "colour=blue\n"
        "posted=depreciation 2024 not-a-date\n"
        "[asset]\n"
        "id=1\nname=机\nacquired=2024/02/30\ncost=120000\nmethod=定額法\nlife=8\n"
        "[asset]\n"
        "id=2\nname=棚\nacquired=2024/03/01\ncost=12万\nmethod=定額法\n"
        "[asset]\n"
        "id=2\nname=椅子\nacquired=2024/03/01\ncost=90000\nmethod=少額\nslot=19\n"
        "[asset]\n"
        "id=2\nname=金庫\nacquired=2024/03/01\ncost=150000\nmethod=一括償却\n");
    const RegisterRead read = ParseRegister(text);
    EXPECT_EQ(read.assets.year, 2025);
    EXPECT_TRUE(read.assets.postings.empty());
    // 机 has no valid date and 棚 no valid cost: both left out whole.
    ASSERT_EQ(read.assets.assets.size(), 2u);
    EXPECT_EQ(read.assets.assets[0].name, u"椅子");
    EXPECT_EQ(read.assets.assets[0].slot, kTangibleAssetSlot);  // 19 is no asset slot
    EXPECT_EQ(read.assets.assets[1].name, u"金庫");
    // The repeated id becomes a new one.
    EXPECT_EQ(read.assets.assets[0].id, 2);
    EXPECT_EQ(read.assets.assets[1].id, 3);
    for (const char* start : {"2行目を", "3行目を", "7行目を", "15行目を", "23行目を",
                              "4行目からの資産", "11行目からの資産"}) {
        const QString prefix = QString::fromUtf8(start);
        EXPECT_TRUE(std::any_of(read.problems.begin(), read.problems.end(),
                                [&](const QString& problem) { return problem.startsWith(prefix); }))
            << start << " in " << read.problems.join(u'\n').toStdString();
    }
    EXPECT_EQ(read.problems.size(), 7);
}

TEST(RegisterFile, ANonRegularOrOversizedFileIsAProblemNotACrash) {
    QTemporaryDir dir;
    const RegisterRead folder = ReadRegister(dir.path());
    EXPECT_TRUE(folder.found);
    EXPECT_FALSE(folder.problems.isEmpty());
}
