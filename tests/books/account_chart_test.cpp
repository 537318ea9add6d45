#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "books/account_lists.h"
#include "books/chart_definition.h"
#include "platform/cp932.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

const QChar kIdeo(0x3000);

}  // namespace

TEST(AccountLists, BuiltInChartListsSlots0To85WithItemTexts) {
    AccountChart chart = AccountChart::BuiltIn();
    const AccountLists lists = RebuildAccountItems(chart, kCorporate);
    ASSERT_EQ(lists.items.size(), 86);
    EXPECT_EQ(lists.items[0], QStringLiteral("00現金") + QString(8, kIdeo));
    EXPECT_EQ(lists.items[40], QStringLiteral("40売上高１") + QString(6, kIdeo));
    EXPECT_EQ(lists.items[60], QStringLiteral("60給料手当　　’") + QString(3, kIdeo));
    EXPECT_EQ(lists.items[6], QStringLiteral("06") + QString(10, kIdeo));
    EXPECT_EQ(lists.items[85].left(2), QStringLiteral("85"));
    EXPECT_EQ(lists.debitSelected, 0);
    EXPECT_EQ(lists.creditSelected, 40);
    EXPECT_EQ(lists.ledgerSelected, 0);
    EXPECT_EQ(chart.accounts[40].number, QStringLiteral("40"));
    // Long names are cut in the item only; half-width names are widened.
    EXPECT_EQ(AccountItemText(7, u"abcdefghijkl"), QStringLiteral("07ａｂｃｄｅｆｇｈｉｊ"));
}

TEST(AccountLists, OtherBusinessTypesListUpTo81AndNonProfitAddsSlot85) {
    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[84].number = QStringLiteral("xx");
    EXPECT_EQ(RebuildAccountItems(chart, kIndividual).items.size(), 82);
    EXPECT_EQ(chart.accounts[84].number, QStringLiteral("xx"));  // unlisted slots keep their text
    const AccountLists nonProfit = RebuildAccountItems(chart, kNonProfit);
    ASSERT_EQ(nonProfit.items.size(), 83);
    EXPECT_EQ(nonProfit.items[82].left(2), QStringLiteral("85"));
    EXPECT_EQ(SlotOfItem(nonProfit.items[82]), 85);
}

TEST(ChartDefinition, EveryDeliveredChartFileHasTheLayoutTheBooksNeed) {
    for (BusinessType type : {kCorporate, kIndividual, kNonProfit}) {
        SCOPED_TRACE(type);
        const QByteArray bytes = test::ReadBytes(ChartDefinitionPath(test::BinDir(), type));
        EXPECT_FALSE(bytes.contains(','));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), 101);
        EXPECT_EQ(bytes.count('\n'), 101);
        const QString text = DecodeCp932(bytes);
        EXPECT_FALSE(text.contains(QChar(0xFFFD)));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (int slot = 0; slot < kSlotCount; ++slot)
            EXPECT_LE(lines[slot].size(), slot == 85 ? 10 : 7) << lines[slot].toStdString();

        AccountChart chart = AccountChart::BuiltIn();
        ASSERT_TRUE(LoadChartDefinition(chart, type, test::BinDir()).ok);
        // Slot 85 is named from the third character of caption 10.
        const QString slot85 = chart.Slot85NameFromCaption();
        EXPECT_FALSE(slot85.isEmpty());
        EXPECT_EQ(chart.groups[10].caption.right(slot85.size()), slot85);
        EXPECT_FALSE(chart.accounts[86].visible);
    }
    AccountChart corporate = AccountChart::BuiltIn();
    ASSERT_TRUE(LoadChartDefinition(corporate, kCorporate, test::BinDir()).ok);
    const AccountChart builtIn = AccountChart::BuiltIn();
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_EQ(corporate.accounts[slot].name, builtIn.accounts[slot].name) << slot;
    EXPECT_EQ(corporate.Slot85NameFromCaption(), QStringLiteral("前期繰越利益"));
    EXPECT_EQ(builtIn.Slot85NameFromCaption(), QStringLiteral("前期繰越利益"));
    AccountChart individual = AccountChart::BuiltIn();
    ASSERT_TRUE(LoadChartDefinition(individual, kIndividual, test::BinDir()).ok);
    EXPECT_EQ(individual.accounts[19].name, QStringLiteral("事業主貸"));
    EXPECT_EQ(individual.accounts[38].name, QStringLiteral("事業主借"));
    EXPECT_EQ(individual.accounts[39].name, QStringLiteral("元入金"));
}

TEST(ChartDefinition, HiddenMarksClearedBalancesAndTitles) {
    QTemporaryDir dir;
    QStringList lines;
    for (int slot = 0; slot < kSlotCount; ++slot)
        lines << (slot == 6 || slot == 86 ? QStringLiteral("＊")
                                          : QStringLiteral("科目%1").arg(slot));
    lines << QStringLiteral("ignored");
    for (int group = 0; group < kGroupCount; ++group)
        lines << (group == 7 ? QStringLiteral("＊") : QStringLiteral("　〇見出し%1").arg(group));
    QFile file(ChartDefinitionPath(dir.path(), kNonProfit));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    file.close();

    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[3].opening = QStringLiteral("100");
    ASSERT_TRUE(LoadChartDefinition(chart, kNonProfit, dir.path()).ok);
    EXPECT_FALSE(chart.accounts[6].visible);
    EXPECT_TRUE(chart.accounts[5].visible);
    EXPECT_TRUE(chart.accounts[3].opening.isEmpty());
    EXPECT_FALSE(chart.groups[7].visible);
    EXPECT_EQ(chart.titles[1], QStringLiteral("【　収　支　計　算　書　】"));
    EXPECT_EQ(chart.Slot85NameFromCaption(), QStringLiteral("見出し10"));
    // A hidden slot is still listed, with its mark as the name.
    EXPECT_EQ(RebuildAccountItems(chart, kNonProfit).items[6],
              QStringLiteral("06＊") + QString(9, kIdeo));

    // A short file is refused and leaves the chart as it was.
    lines.removeLast();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(EncodeCp932(lines.join(QStringLiteral("\r\n"))));
    file.close();
    AccountChart untouched = AccountChart::BuiltIn();
    untouched.accounts[3].opening = QStringLiteral("100");
    const ChartLoadResult shortFile = LoadChartDefinition(untouched, kNonProfit, dir.path());
    EXPECT_FALSE(shortFile.ok);
    EXPECT_TRUE(shortFile.error.contains(QStringLiteral("100 行")));
    EXPECT_EQ(untouched.accounts[3].opening, QStringLiteral("100"));
    EXPECT_EQ(untouched.accounts[6].name, QString());
    EXPECT_FALSE(LoadChartDefinition(untouched, kIndividual, dir.path()).ok);
}
