#include "taxreturn/tax_return_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "storage/locations.h"
#include "support/test_support.h"
#include "yearend/tax_return_carry.h"

using namespace tovmira;
using namespace tovmira::taxreturn;

namespace {

TaxReturnSettings Settings(TaxReturnMethod method, int businessClass, std::int64_t national,
                           std::int64_t local) {
    TaxReturnSettings settings;
    settings.method = method;
    settings.businessClass = businessClass;
    settings.interimNational = national;
    settings.interimLocal = local;
    return settings;
}

}  // namespace

TEST(TaxReturnSettings, WrittenAsReadableLinesAndReadBack) {
    const TaxReturnSettings settings = Settings(TaxReturnMethod::Simplified, 5, 120000, 33800);
    EXPECT_EQ(FormatTaxReturnSettings(settings),
              QStringLiteral("# 消費税申告の計算の設定\nmethod=simplified\nclass=5\n"
                             "interim_national=120000\ninterim_local=33800\n")
                  .toUtf8());
    const SettingsRead read =
        ParseTaxReturnSettings(QString::fromUtf8(FormatTaxReturnSettings(settings)));
    EXPECT_EQ(read.settings, settings);
    EXPECT_TRUE(read.problem.isEmpty());
}

TEST(TaxReturnSettings, LinesNotUnderstoodAreLeftOutAndNamed) {
    const SettingsRead read = ParseTaxReturnSettings(
        u"method=special30\r\nclass=9\r\ninterim_national=-5\r\n  interim_local = 700 \r\nfoo\r\n");
    EXPECT_EQ(read.settings, Settings(TaxReturnMethod::Special30, 0, 0, 700));
    for (const char16_t* line : {u"class=9", u"interim_national=-5", u"foo"})
        EXPECT_TRUE(read.problem.contains(QString::fromUtf16(line))) << read.problem.toStdString();
}

TEST(TaxReturnSettings, FileInTheCompanionFolderMissingReadableAndRefused) {
    QTemporaryDir dir;
    Locations locations;
    locations.dataFolder = dir.filePath(QStringLiteral("vu_Data"));
    const QString path = TaxReturnSettingsPath(locations, QStringLiteral("山田商店2026"));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("vu_Data/付属/山田商店2026/tax-return.txt")));
    EXPECT_EQ(TaxReturnSettingsPathBeside(dir.filePath(QStringLiteral("vu_Data/山田商店2026"))),
              path);
    EXPECT_TRUE(TaxReturnSettingsPath(locations, QStringLiteral("../x")).isEmpty());

    const SettingsRead missing = ReadTaxReturnSettings(path);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.settings, TaxReturnSettings());

    const TaxReturnSettings settings = Settings(TaxReturnMethod::Special20, 0, 1000, 200);
    EXPECT_EQ(WriteTaxReturnSettings(path, settings), QString());
    EXPECT_EQ(ReadTaxReturnSettings(path).settings, settings);

    // A folder where the file should be: the write is refused in words, nothing lost.
    const QString blocked = TaxReturnSettingsPath(locations, QStringLiteral("B"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(WriteTaxReturnSettings(blocked, settings).isEmpty());
    const SettingsRead refused = ReadTaxReturnSettings(blocked);
    EXPECT_TRUE(refused.found);
    EXPECT_FALSE(refused.problem.isEmpty());
}

// The method and the class go on to the next year; interim payments do not, and a
// next year being updated keeps its own.
TEST(TaxReturnSettings, CarryForwardTakesTheMethodAndClassOnly) {
    QTemporaryDir dir;
    Locations locations;
    locations.dataFolder = dir.path();
    const QString thisYear = QStringLiteral("山田商店2026");
    const QString nextYear = QStringLiteral("山田商店2027");
    const QString nextPath = TaxReturnSettingsPath(locations, nextYear);

    // Nothing to carry: nothing is written.
    EXPECT_EQ(CarryTaxReturnSettings(locations, thisYear, nextYear, true), QString());
    EXPECT_FALSE(QFile::exists(nextPath));

    ASSERT_EQ(WriteTaxReturnSettings(TaxReturnSettingsPath(locations, thisYear),
                                     Settings(TaxReturnMethod::Simplified, 3, 50000, 14100)),
              QString());
    ASSERT_EQ(WriteTaxReturnSettings(nextPath, Settings(TaxReturnMethod::General, 0, 900, 200)),
              QString());
    EXPECT_EQ(CarryTaxReturnSettings(locations, thisYear, nextYear, false), QString());
    EXPECT_EQ(ReadTaxReturnSettings(nextPath).settings,
              Settings(TaxReturnMethod::Simplified, 3, 900, 200));
    EXPECT_EQ(CarryTaxReturnSettings(locations, thisYear, nextYear, true), QString());
    EXPECT_EQ(ReadTaxReturnSettings(nextPath).settings,
              Settings(TaxReturnMethod::Simplified, 3, 0, 0));
}
