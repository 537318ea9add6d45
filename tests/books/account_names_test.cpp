#include "books/account_names.h"

#include <gtest/gtest.h>

#include "books/account_lists.h"

using namespace tovmira;

namespace {

// The built-in corporate chart with a few names of its own: a Latin name, a name
// that is also the end of a longer one, and a named slot that is hidden.
class AccountNames : public ::testing::Test {
protected:
    void SetUp() override {
        chart.accounts[6].name = QStringLiteral("ＥＴＣ");
        chart.accounts[10].name = QStringLiteral("雑費");
        chart.accounts[17].name = QStringLiteral("仮払金");
        chart.accounts[17].visible = false;
        items = RebuildAccountItems(chart, kCorporate).items;
    }

    AccountChart chart = AccountChart::BuiltIn();
    QStringList items;
};

}  // namespace

TEST_F(AccountNames, PartOfANameInAnyWidthAndKanaFindsTheItems) {
    struct Case {
        QString typed;
        QList<qsizetype> found;
        std::optional<qsizetype> named;
    };
    const Case cases[] = {
        {QStringLiteral("消耗品"), {70}, 70},
        {QStringLiteral("消耗品費"), {70}, 70},
        // Katakana typed as hiragana and as half-width katakana.
        {QStringLiteral("りーす"), {67}, 67},
        {QStringLiteral("ﾘｰｽ"), {67}, 67},
        // Latin letters typed in half width, in either case, find the full-width name.
        {QStringLiteral("etc"), {6}, 6},
        {QStringLiteral("ＥＴ"), {6}, 6},
        {QStringLiteral(" 給料 "), {60}, 60},
        // Several names: the list offers them all, only an equal name is taken.
        {QStringLiteral("売上"), {40, 41, 42, 46, 47, 49}, std::nullopt},
        {QStringLiteral("雑費"), {10, 74}, 10},
        {QStringLiteral("商品"), {50, 51, 52, 53, 59}, std::nullopt},
        // A hidden slot is never found, even when named.
        {QStringLiteral("仮払金"), {}, std::nullopt},
        {QStringLiteral("仮払"), {14}, 14},
        // Numbers, blanks and names of nothing.
        {QStringLiteral("61"), {}, std::nullopt},
        {QStringLiteral("7消耗品"), {}, std::nullopt},
        {QStringLiteral("　"), {}, std::nullopt},
        {QString(), {}, std::nullopt},
        {QStringLiteral("おかしな名前"), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(ItemsMatchingName(c.typed, items, chart), c.found);
        EXPECT_EQ(ItemNamedBy(c.typed, items, chart), c.named);
    }
}

TEST_F(AccountNames, FoundItemsAreListPositionsNotSlotNumbers) {
    // The non-profit list puts slot 85 at position 82 and offers no slot 84.
    const QStringList nonProfit = RebuildAccountItems(chart, kNonProfit).items;
    EXPECT_EQ(ItemNamedBy(u"前期繰越", nonProfit, chart), 82);
    EXPECT_EQ(ItemsMatchingName(u"法人税", nonProfit, chart), QList<qsizetype>{});
    EXPECT_EQ(ItemNamedBy(u"法人税", items, chart), 84);
}

// Digits in either width: "６１" typed with the input method on is the number 61.
TEST(AccountNumberText, OnlyADigitInTheFirstTwoCharactersMakesANumber) {
    EXPECT_TRUE(NamesAccountByNumber(u"61"));
    EXPECT_TRUE(NamesAccountByNumber(u" 7"));
    EXPECT_TRUE(NamesAccountByNumber(u"-5"));
    EXPECT_TRUE(NamesAccountByNumber(u"00現金"));
    EXPECT_FALSE(NamesAccountByNumber(u"現金0"));
    EXPECT_TRUE(NamesAccountByNumber(u"６１"));
    EXPECT_TRUE(NamesAccountByNumber(u"０５現金"));
    EXPECT_FALSE(NamesAccountByNumber(u"現金０"));
    EXPECT_FALSE(NamesAccountByNumber(u""));
}
