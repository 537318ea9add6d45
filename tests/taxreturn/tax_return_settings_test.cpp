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
    EXPECT_TRUE(WriteTaxReturnSettings(path, settings).ok);
    EXPECT_EQ(ReadTaxReturnSettings(path).settings, settings);

    // A folder where the file should be: the write is refused in words, nothing lost.
    const QString blocked = TaxReturnSettingsPath(locations, QStringLiteral("B"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(WriteTaxReturnSettings(blocked, settings).ok);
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
    EXPECT_TRUE(CarryTaxReturnSettings(locations, thisYear, nextYear, true).ok);
    EXPECT_FALSE(QFile::exists(nextPath));

    ASSERT_TRUE(WriteTaxReturnSettings(TaxReturnSettingsPath(locations, thisYear),
                                       Settings(TaxReturnMethod::Simplified, 3, 50000, 14100))
                    .ok);
    ASSERT_TRUE(
        WriteTaxReturnSettings(nextPath, Settings(TaxReturnMethod::General, 0, 900, 200)).ok);
    EXPECT_TRUE(CarryTaxReturnSettings(locations, thisYear, nextYear, false).ok);
    EXPECT_EQ(ReadTaxReturnSettings(nextPath).settings,
              Settings(TaxReturnMethod::Simplified, 3, 900, 200));
    EXPECT_TRUE(CarryTaxReturnSettings(locations, thisYear, nextYear, true).ok);
    EXPECT_EQ(ReadTaxReturnSettings(nextPath).settings,
              Settings(TaxReturnMethod::Simplified, 3, 0, 0));
}

// The period, the registration date, the class of each sales account and the
// purchase date of each return are written after the four lines and read back;
// values that cannot be meant are left out and named.
TEST(TaxReturnSettings, PeriodRegistrationClassesAndPurchaseDatesRoundTrip) {
    TaxReturnSettings settings = Settings(TaxReturnMethod::Simplified, 2, 0, 0);
    settings.periodFrom = QDate(2026, 4, 15);
    settings.periodTo = QDate(2027, 3, 31);
    settings.registrationDate = QDate(2023, 10, 1);
    settings.accountClasses = {{41, 5}, {42, 4}};
    const QString key = QStringLiteral("2026/11/20|110000|00|51|返品 = 未登録|経返10");
    settings.returnPurchaseDates[key] = QDate(2026, 9, 30);
    const QByteArray bytes = FormatTaxReturnSettings(settings);
    EXPECT_EQ(bytes, QStringLiteral("# 消費税申告の計算の設定\nmethod=simplified\nclass=2\n"
                                    "interim_national=0\ninterim_local=0\n"
                                    "period=2026/04/15-2027/03/31\nregistered=2023/10/01\n"
                                    "account_class=41:5\naccount_class=42:4\n"
                                    "return_purchase=2026/09/30 ") +
                         key + u'\n');
    const SettingsRead read = ParseTaxReturnSettings(QString::fromUtf8(bytes));
    EXPECT_EQ(read.settings, settings);
    EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();

    const SettingsRead bad = ParseTaxReturnSettings(
        u"period=2026/12/31-2026/01/01\nregistered=2023/02/30\naccount_class=41:7\n"
        u"account_class=99:2\nreturn_purchase=2026/09/30\n");
    EXPECT_EQ(bad.settings, TaxReturnSettings());
    for (const char16_t* line :
         {u"period=2026/12/31-2026/01/01", u"registered=2023/02/30", u"account_class=41:7",
          u"account_class=99:2", u"return_purchase=2026/09/30"})
        EXPECT_TRUE(bad.problem.contains(QString::fromUtf16(line))) << bad.problem.toStdString();
}

// The next year's file gets the period that follows, the registration date and
// the classes of the accounts; the purchase dates of returns stay with their year,
// and a next year that has its own period and registration date keeps them.
TEST(TaxReturnSettings, CarryForwardMovesThePeriodOnAndKeepsTheNextYearsOwn) {
    QTemporaryDir dir;
    Locations locations;
    locations.dataFolder = dir.path();
    const QString thisYear = QStringLiteral("会社A2026");
    const QString nextYear = QStringLiteral("会社A2027");
    const QString nextPath = TaxReturnSettingsPath(locations, nextYear);

    TaxReturnSettings closed = Settings(TaxReturnMethod::Simplified, 2, 100, 20);
    closed.periodFrom = QDate(2026, 4, 15);  // a short first period
    closed.periodTo = QDate(2027, 3, 31);
    closed.registrationDate = QDate(2026, 4, 15);
    closed.accountClasses = {{41, 5}};
    closed.returnPurchaseDates[QStringLiteral("k")] = QDate(2026, 9, 30);
    ASSERT_TRUE(WriteTaxReturnSettings(TaxReturnSettingsPath(locations, thisYear), closed).ok);

    EXPECT_TRUE(CarryTaxReturnSettings(locations, thisYear, nextYear, true).ok);
    TaxReturnSettings expected = Settings(TaxReturnMethod::Simplified, 2, 0, 0);
    expected.periodFrom = QDate(2027, 4, 1);
    expected.periodTo = QDate(2028, 3, 31);
    expected.registrationDate = QDate(2026, 4, 15);
    expected.accountClasses = {{41, 5}};
    EXPECT_EQ(ReadTaxReturnSettings(nextPath).settings, expected);

    TaxReturnSettings own = Settings(TaxReturnMethod::General, 0, 0, 0);
    own.periodFrom = QDate(2027, 4, 1);  // a change of fiscal year entered there
    own.periodTo = QDate(2027, 12, 31);
    own.registrationDate = QDate(2027, 1, 1);
    ASSERT_TRUE(WriteTaxReturnSettings(nextPath, own).ok);
    EXPECT_TRUE(CarryTaxReturnSettings(locations, thisYear, nextYear, false).ok);
    const TaxReturnSettings updated = ReadTaxReturnSettings(nextPath).settings;
    EXPECT_EQ(updated.method, TaxReturnMethod::Simplified);
    EXPECT_EQ(updated.periodTo, QDate(2027, 12, 31));
    EXPECT_EQ(updated.registrationDate, QDate(2027, 1, 1));
    EXPECT_TRUE(updated.returnPurchaseDates.empty());
}
