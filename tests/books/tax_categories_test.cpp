#include "books/tax_categories.h"

#include <gtest/gtest.h>

#include "books/account_lists.h"

using namespace tovmira;

namespace {

constexpr EntrySide kDebit = EntrySide::Debit;
constexpr EntrySide kCredit = EntrySide::Credit;

QString Item(int slot, const char16_t* name) {
    return AccountItemText(slot, QStringView(name));
}

}  // namespace

TEST(TaxCategoryTable, TextsAndIndexesAndWhatPostingStores) {
    const QStringList& texts = TaxCategoryTexts();
    ASSERT_EQ(texts.size(), kTaxCategoryCount);
    EXPECT_EQ(texts[0], QStringLiteral("外") + QChar(0x3000));
    EXPECT_EQ(texts[2], u"課仕 8");
    EXPECT_EQ(texts[5], u"非売");
    EXPECT_EQ(texts[12], u"貸倒 8");
    for (int i = 0; i < kTaxCategoryCount; ++i) EXPECT_EQ(TaxCategoryIndex(texts[i]), i);
    // Only exact texts have an index.
    EXPECT_EQ(TaxCategoryIndex(u"外"), std::nullopt);
    EXPECT_EQ(TaxCategoryIndex(u"課仕"), std::nullopt);
    EXPECT_EQ(TaxCategoryIndex(u"課仕８"), std::nullopt);
    // The purchases without a qualified invoice come after the thirteen.
    EXPECT_EQ(texts.mid(13, 4), (QStringList{QStringLiteral("経仕10"), QStringLiteral("経仕 8"),
                                             QStringLiteral("経返10"), QStringLiteral("経返 8")}));
    EXPECT_EQ(TaxCategoryIndex(u"経仕"), std::nullopt);
    // The recoveries of bad debts come last, four characters like the others.
    EXPECT_EQ(texts.mid(17), (QStringList{QStringLiteral("回収10"), QStringLiteral("回収 8")}));
    EXPECT_EQ(texts[17].size(), 4);
    EXPECT_EQ(texts[18].size(), 4);
    EXPECT_EQ(TaxCategoryIndex(u"回収"), std::nullopt);
    EXPECT_TRUE(TaxCategoryText(19).isEmpty());
    EXPECT_TRUE(TaxCategoryText(-1).isEmpty());

    EXPECT_EQ(TaxCodeToStore(true, 4), u"課売 8");
    EXPECT_TRUE(TaxCodeToStore(true, 0).isNull());
    EXPECT_TRUE(TaxCodeToStore(false, 4).isNull());
}

TEST(TaxProposal, RangesMarksSwitchAndCreditKeepingItsEntry) {
    struct Case {
        EntrySide side;
        QString account;
        bool switchOn;
        int current;
        int expected;
    };
    const Case cases[] = {
        // Ranges, debit side.
        {kDebit, Item(39, u"利益準備金"), true, 0, 0},
        {kDebit, Item(40, u"売上高１"), true, 0, 9},
        {kDebit, Item(49, u"売上値引戻高"), true, 0, 9},
        {kDebit, Item(50, u"期首商品棚卸高"), true, 0, 0},
        {kDebit, Item(51, u"商品仕入高１"), true, 0, 1},
        {kDebit, Item(58, u"仕入値引戻高"), true, 0, 1},
        {kDebit, Item(59, u"期末商品棚卸高"), true, 0, 0},
        {kDebit, Item(60, u"給料"), true, 0, 1},
        {kDebit, Item(78, u"減価償却費"), true, 0, 1},
        {kDebit, Item(79, u"貸倒金"), true, 0, 11},
        {kDebit, Item(80, u"営業外収益"), true, 0, 0},
        {kDebit, Item(85, u"前期繰越利益"), true, 0, 0},
        // Ranges, credit side.
        {kCredit, Item(0, u"現金"), true, 0, 0},
        {kCredit, Item(40, u"売上高１"), true, 0, 3},
        {kCredit, Item(49, u"売上値引戻高"), true, 0, 3},
        {kCredit, Item(50, u"期首商品棚卸高"), true, 0, 0},
        {kCredit, Item(51, u"商品仕入高１"), true, 0, 7},
        {kCredit, Item(59, u"期末商品棚卸高"), true, 0, 0},
        {kCredit, Item(78, u"減価償却費"), true, 0, 7},
        {kCredit, Item(79, u"貸倒金"), true, 0, 3},
        {kCredit, Item(84, u"法人税住民税"), true, 0, 0},
        // Marks: the last non-blank character of the item, blanks between allowed.
        {kDebit, Item(60, u"給料手当　　’"), true, 0, 0},
        {kDebit, Item(61, u"地代家賃＇"), true, 0, 0},
        {kCredit, Item(40, u"売上高，"), true, 0, 0},
        {kDebit, Item(46, u"非課税売上　＃"), true, 0, 5},
        {kCredit, Item(46, u"非課税売上　＃"), true, 0, 5},
        {kDebit, Item(70, u"消耗品費＃"), true, 0, 5},
        {kCredit, Item(47, u"免税売上　　＆"), true, 0, 6},
        {kDebit, Item(83, u"特別損失＆"), true, 0, 6},
        {kDebit, Item(50, u"期首商品＃"), true, 0, 5},
        // A name typed half-width carries its mark in full width.
        {kDebit, Item(61, u"家賃#"), true, 0, 5},
        // A mark in the middle of a name is no mark.
        {kDebit, Item(61, u"地代＃家賃"), true, 0, 1},
        // The reduced rate moves only the 10 % entries of its side.
        {kDebit, Item(72, u"会議費※"), true, 0, 2},
        {kDebit, Item(40, u"売上高※"), true, 0, 10},
        {kDebit, Item(79, u"貸倒金※"), true, 0, 12},
        {kCredit, Item(41, u"売上高２　※"), true, 0, 4},
        {kCredit, Item(79, u"貸倒金※"), true, 0, 4},
        {kCredit, Item(52, u"商品仕入※"), true, 0, 8},
        {kDebit, Item(0, u"現金※"), true, 0, 0},
        {kCredit, Item(80, u"営業外収益※"), true, 0, 0},
        // The credit side fills in only an empty category; the debit side always sets it.
        {kCredit, Item(40, u"売上高１"), true, 1, 1},
        {kCredit, Item(46, u"非課税売上　＃"), true, 3, 3},
        {kDebit, Item(0, u"現金"), true, 3, 0},
        {kDebit, Item(61, u"地代家賃"), true, 9, 1},
        // Switch off: the debit side clears, the credit side changes nothing.
        {kDebit, Item(61, u"地代家賃"), false, 0, 0},
        {kDebit, Item(46, u"非課税売上　＃"), false, 3, 0},
        {kCredit, Item(40, u"売上高１"), false, 0, 0},
        {kCredit, Item(40, u"売上高１"), false, 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposeTaxCategory(c.side, c.account, c.switchOn, c.current), c.expected)
            << (c.side == kDebit ? "debit " : "credit ") << c.account.toStdString()
            << (c.switchOn ? " on " : " off ") << c.current;
}

TEST(TaxProposal, LeavingBothFieldsGivesTheEntrysCategory) {
    AccountChart chart = AccountChart::BuiltIn();
    const QStringList items = RebuildAccountItems(chart, kCorporate).items;
    struct Case {
        const char16_t* debit;
        const char16_t* credit;
        int expected;
    };
    const Case cases[] = {{u"00", u"40", 3},
                          {u"61", u"00", 1},
                          {u"40", u"00", 9},
                          {u"00", u"51", 7},
                          {u"79", u"08", 11},
                          {u"61", u"40", 1},
                          // The mark on 給料手当 leaves the category to the credit side.
                          {u"60", u"40", 3}};
    for (const Case& c : cases) {
        const int afterDebit = LeaveAccountField(kDebit, c.debit, items, chart, true, 4).taxIndex;
        const AccountFieldLeft credit =
            LeaveAccountField(kCredit, c.credit, items, chart, true, afterDebit);
        EXPECT_EQ(credit.taxIndex, c.expected) << QString::fromUtf16(c.debit).toStdString() << "/"
                                               << QString::fromUtf16(c.credit).toStdString();
    }
}

TEST(AccountFieldNormalisation, TypedTextBecomesAListedVisibleAccount) {
    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[6].visible = false;  // a chart line "＊"
    chart.accounts[6].name = QStringLiteral("＊");
    chart.accounts[17].name = QStringLiteral("＊");  // an older file's name, visibility kept
    const QStringList corporate = RebuildAccountItems(chart, kCorporate).items;
    const QStringList nonProfit = RebuildAccountItems(chart, kNonProfit).items;
    struct Case {
        const QStringList* items;
        QString typed;
        int slot;
        qsizetype index;
    };
    const Case cases[] = {
        {&corporate, QStringLiteral("61"), 61, 61},
        {&corporate, QStringLiteral("5"), 5, 5},
        {&corporate, QStringLiteral(" 7"), 7, 7},
        {&corporate, QStringLiteral("40おかしな名前"), 40, 40},
        {&corporate, corporate[72], 72, 72},
        {&corporate, QStringLiteral("85"), 85, 85},
        // Full-width digits are the number they show.
        {&corporate, QStringLiteral("６１"), 61, 61},
        {&corporate, QStringLiteral("０５"), 5, 5},
        // A text without a number that names one account by its name.
        {&corporate, QStringLiteral("地代家賃"), 61, 61},
        {&corporate, QStringLiteral("しょうもう"), 0, 0},
        {&corporate, QStringLiteral("消耗品"), 70, 70},
        // Not a listed number, and no name or several: account 00.
        {&corporate, QStringLiteral("おかしな名前"), 0, 0},
        {&corporate, QStringLiteral("売上"), 0, 0},
        {&corporate, QString(), 0, 0},
        {&corporate, QStringLiteral("86"), 0, 0},
        {&corporate, QStringLiteral("99"), 0, 0},
        {&corporate, QStringLiteral("-5"), 0, 0},
        // Hidden slots never reach a row.
        {&corporate, QStringLiteral("06"), 0, 0},
        {&corporate, QStringLiteral("17"), 0, 0},
        // Slot 85 follows slot 81 in a non-profit list; 82 is named but not offered.
        {&nonProfit, QStringLiteral("85"), 85, 82},
        {&nonProfit, QStringLiteral("82"), 0, 0},
    };
    for (const Case& c : cases) {
        const AccountFieldText result = NormaliseAccountField(c.typed, *c.items, chart);
        EXPECT_EQ(result.text, AccountItemText(c.slot, chart.accounts[c.slot].name))
            << c.typed.toStdString();
        EXPECT_EQ(result.itemIndex, c.index) << c.typed.toStdString();
    }
}

TEST(AccountFieldNormalisation, LastOfEqualNumbersAndEmptyList) {
    const AccountChart chart = AccountChart::BuiltIn();
    const QStringList items = {QStringLiteral("00a"), QStringLiteral("05b"), QStringLiteral("05c")};
    EXPECT_EQ(NormaliseAccountField(u"5", items, chart).itemIndex, 2);
    const AccountFieldText none = NormaliseAccountField(u"61", {}, chart);
    EXPECT_EQ(none.text, u"61");
    EXPECT_EQ(none.itemIndex, -1);
}

// Leaving an account field takes an account only when the text fits one: a name
// several accounts have is listed for the user, a name none has is told, never
// taken as account 00.
TEST(AccountFieldFit, OneAccountSeveralOrNone) {
    AccountChart chart = AccountChart::BuiltIn();
    const QStringList items = RebuildAccountItems(chart, kCorporate).items;
    using Kind = AccountFieldFit::Kind;
    const struct {
        const char16_t* typed;
        Kind kind;
        QList<int> expected;
    } cases[] = {
        {u"61", Kind::Number, {61}},    {u"６１", Kind::Number, {61}},
        {u"99", Kind::Number, {0}},  // numbers keep their rule
        {u"地代家賃", Kind::One, {61}}, {u"預金", Kind::Several, {1, 2, 3, 5}},
        {u"ヨキン", Kind::None, {}},    {u"おかしな名前", Kind::None, {}},
        {u"", Kind::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        const AccountFieldFit fit = FitAccountField(c.typed, items, chart);
        EXPECT_EQ(fit.kind, c.kind);
        QList<int> found;
        for (const qsizetype item : fit.items) found.append(SlotOfItem(items[item]).value_or(-1));
        EXPECT_EQ(found, c.expected);
    }
}
