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
    EXPECT_TRUE(read.read.damaged.isEmpty()) << read.read.Describe().toStdString();
    EXPECT_EQ(read.assets, assets);

    // Through the checked writer and back from the disk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("付属/山田商店2025/assets.txt"));
    ASSERT_TRUE(WriteRegister(path, assets, QDateTime::currentDateTime()).ok);
    const RegisterRead fromDisk = ReadRegister(path);
    EXPECT_EQ(fromDisk.read.state, KeptState::Whole);
    EXPECT_EQ(fromDisk.assets, assets);
    EXPECT_EQ(RegisterPathBeside(dir.filePath(QStringLiteral("山田商店2025"))),
              QDir(dir.path()).filePath(QStringLiteral("付属/山田商店2025/assets.txt")));
}

TEST(RegisterFile, AMissingFileIsAnEmptyRegisterAndALineBreakInANameStaysOneLine) {
    const RegisterRead missing = ReadRegister(QStringLiteral("/nonexistent/assets.txt"));
    EXPECT_FALSE(missing.read.found());
    EXPECT_TRUE(missing.read.whole());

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
    // 机 has no valid date, 棚 no valid cost and 椅子 a slot that is no asset's
    // (19): each is left out whole rather than computed with a default.
    ASSERT_EQ(read.assets.assets.size(), 1u);
    EXPECT_EQ(read.assets.assets[0].name, u"金庫");
    // The repeated id is kept for the one asset taken.
    EXPECT_EQ(read.assets.assets[0].id, 2);
    QList<qsizetype> lines;
    for (const DamagedLine& line : read.read.damaged) lines << line.number;
    // Lines 2, 3, 7, 15 and 23 are not understood; the assets from lines 4, 11 and
    // 17 are refused by their first line.
    EXPECT_EQ(lines, (QList<qsizetype>{2, 3, 4, 7, 11, 15, 17, 23}));
    EXPECT_EQ(read.read.state, KeptState::Partial);
}

TEST(RegisterFile, ANonRegularOrOversizedFileIsAProblemNotACrash) {
    QTemporaryDir dir;
    const RegisterRead folder = ReadRegister(dir.path());
    EXPECT_TRUE(folder.read.found());
    EXPECT_EQ(folder.read.state, KeptState::Unreadable);
}
