#include "taxreturn/tax_return_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    EXPECT_TRUE(read.problem().isEmpty());
}

// Exempt before registering and the inventory are written only when set; a file
// of an earlier version, without them, reads as before with neither.
TEST(TaxReturnSettings, ExemptBeforeRegistrationAndInventoryAreKeptWhenSet) {
    TaxReturnSettings settings = Settings(TaxReturnMethod::General, 0, 0, 0);
    settings.registrationDate = QDate(2026, 4, 1);
    const QByteArray older = FormatTaxReturnSettings(settings);
    EXPECT_EQ(older, QStringLiteral("# 消費税申告の計算の設定\nmethod=general\nclass=0\n"
                                    "interim_national=0\ninterim_local=0\nregistered=2026/04/01\n")
                         .toUtf8());
    const SettingsRead olderRead = ParseTaxReturnSettings(QString::fromUtf8(older));
    EXPECT_EQ(olderRead.settings, settings);
    EXPECT_FALSE(olderRead.settings.exemptBeforeRegistration);
    EXPECT_TRUE(olderRead.problem().isEmpty());

    settings.exemptBeforeRegistration = true;
    settings.inventoryStandard = 1100000;
    settings.inventoryReduced = 54000;
    const QByteArray text = FormatTaxReturnSettings(settings);
    EXPECT_TRUE(
        text.endsWith("registered=2026/04/01\nexempt_before=1\ninventory_10=1100000\n"
                      "inventory_8=54000\n"))
        << text.toStdString();
    const SettingsRead read = ParseTaxReturnSettings(QString::fromUtf8(text));
    EXPECT_EQ(read.settings, settings);
    EXPECT_TRUE(read.problem().isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tax-return.txt"));
    ASSERT_TRUE(WriteTaxReturnSettings(path, settings).ok);
    EXPECT_EQ(ReadTaxReturnSettings(path).settings, settings);

    // A value not understood is named and the rest taken.
    const SettingsRead bad =
        ParseTaxReturnSettings(u"registered=2026/04/01\nexempt_before=yes\ninventory_10=-5\n");
    EXPECT_EQ(bad.settings.registrationDate, QDate(2026, 4, 1));
    EXPECT_FALSE(bad.settings.exemptBeforeRegistration);
    EXPECT_EQ(bad.settings.inventoryStandard, 0);
    EXPECT_TRUE(bad.problem().contains(u"exempt_before=yes")) << bad.problem().toStdString();
    EXPECT_TRUE(bad.problem().contains(u"inventory_10=-5"));
}

TEST(TaxReturnSettings, LinesNotUnderstoodAreLeftOutAndNamed) {
    const SettingsRead read = ParseTaxReturnSettings(
        u"method=special30\r\nclass=9\r\ninterim_national=-5\r\n  interim_local = 700 \r\nfoo\r\n");
    EXPECT_EQ(read.settings, Settings(TaxReturnMethod::Special30, 0, 0, 700));
    for (const char16_t* line : {u"class=9", u"interim_national=-5", u"foo"})
        EXPECT_TRUE(read.problem().contains(QString::fromUtf16(line))) << read.problem().toStdString();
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
    EXPECT_FALSE(missing.found());
    EXPECT_EQ(missing.settings, TaxReturnSettings());

    const TaxReturnSettings settings = Settings(TaxReturnMethod::Special20, 0, 1000, 200);
    EXPECT_TRUE(WriteTaxReturnSettings(path, settings).ok);
    EXPECT_EQ(ReadTaxReturnSettings(path).settings, settings);

    // A folder where the file should be: the write is refused in words, nothing lost.
    const QString blocked = TaxReturnSettingsPath(locations, QStringLiteral("B"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(WriteTaxReturnSettings(blocked, settings).ok);
    const SettingsRead refused = ReadTaxReturnSettings(blocked);
    EXPECT_TRUE(refused.found());
    EXPECT_FALSE(refused.problem().isEmpty());
}

// The method and the class go on to a next year without settings of its own;
// interim payments do not. A next year with its own settings file keeps its method,
// its class and its interim payments, and the file is left as it is.
TEST(TaxReturnSettings, CarryForwardTakesTheMethodAndClassOnlyWhereTheNextYearHasNone) {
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
    // An updated next year without a file gets one as a new year does.
    EXPECT_TRUE(CarryTaxReturnSettings(locations, thisYear, nextYear, false).ok);
    EXPECT_EQ(ReadTaxReturnSettings(nextPath).settings,
              Settings(TaxReturnMethod::Simplified, 3, 0, 0));

    ASSERT_TRUE(
        WriteTaxReturnSettings(nextPath, Settings(TaxReturnMethod::General, 0, 900, 200)).ok);
    const QByteArray own = test::ReadBytes(nextPath);
    EXPECT_TRUE(CarryTaxReturnSettings(locations, thisYear, nextYear, false).ok);
    EXPECT_EQ(test::ReadBytes(nextPath), own);
    // A new next year starts from this year's choices.
    EXPECT_TRUE(CarryTaxReturnSettings(locations, thisYear, nextYear, true).ok);
    EXPECT_EQ(ReadTaxReturnSettings(nextPath).settings,
              Settings(TaxReturnMethod::Simplified, 3, 0, 0));
}

// Settings that cannot be read entirely are not carried, and a next year's file
// that cannot be read entirely is not replaced: either way the file stays and the
// failure says why.
TEST(TaxReturnSettings, CarryForwardRefusesSettingsReadInPart) {
    QTemporaryDir dir;
    Locations locations;
    locations.dataFolder = dir.path();
    const QString thisYear = QStringLiteral("山田商店2026");
    const QString nextYear = QStringLiteral("山田商店2027");
    const QString thisPath = TaxReturnSettingsPath(locations, thisYear);
    const QString nextPath = TaxReturnSettingsPath(locations, nextYear);
    const auto put = [](const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };

    // This year's method line is damaged: the default is not passed off as its choice.
    put(thisPath, "method=simplfied\nclass=3\n");
    Result carried = CarryTaxReturnSettings(locations, thisYear, nextYear, true);
    EXPECT_FALSE(carried.ok);
    EXPECT_TRUE(carried.error.contains(u"method=simplfied")) << carried.error.toStdString();
    EXPECT_FALSE(QFile::exists(nextPath));

    put(thisPath, "method=simplified\nclass=3\n");
    const QByteArray damaged = "method=special30\ninterim_national=12O00\n";
    put(nextPath, damaged);
    carried = CarryTaxReturnSettings(locations, thisYear, nextYear, false);
    EXPECT_FALSE(carried.ok);
    EXPECT_TRUE(carried.error.contains(u"interim_national=12O00")) << carried.error.toStdString();
    EXPECT_EQ(test::ReadBytes(nextPath), damaged);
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
    EXPECT_TRUE(read.problem().isEmpty()) << read.problem().toStdString();

    const SettingsRead bad = ParseTaxReturnSettings(
        u"period=2026/12/31-2026/01/01\nregistered=2023/02/30\naccount_class=41:7\n"
        u"account_class=99:2\nreturn_purchase=2026/09/30\n");
    EXPECT_EQ(bad.settings, TaxReturnSettings());
    for (const char16_t* line :
         {u"period=2026/12/31-2026/01/01", u"registered=2023/02/30", u"account_class=41:7",
          u"account_class=99:2", u"return_purchase=2026/09/30"})
        EXPECT_TRUE(bad.problem().contains(QString::fromUtf16(line))) << bad.problem().toStdString();
}

// The next year's file gets the period that follows, the registration date and
// the classes of the accounts; the purchase dates of returns stay with their year.
// A next year with settings of its own keeps them whole, and takes only a period
// and a registration date it lacks.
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
    EXPECT_EQ(ReadTaxReturnSettings(nextPath).settings, own);

    // Settings of its own without a period or a registration date take those and
    // keep the rest.
    const TaxReturnSettings partly = Settings(TaxReturnMethod::Special20, 0, 300, 0);
    ASSERT_TRUE(WriteTaxReturnSettings(nextPath, partly).ok);
    EXPECT_TRUE(CarryTaxReturnSettings(locations, thisYear, nextYear, false).ok);
    TaxReturnSettings filled = partly;
    filled.periodFrom = QDate(2027, 4, 1);
    filled.periodTo = QDate(2028, 3, 31);
    filled.registrationDate = QDate(2026, 4, 15);
    EXPECT_EQ(ReadTaxReturnSettings(nextPath).settings, filled);
}
