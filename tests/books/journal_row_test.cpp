#include "books/journal_row.h"

#include <gtest/gtest.h>

#include "books/account_chart.h"

using namespace tovmira;

namespace {

const QString kCash = AccountItemText(0, u"現金");
const QString kSales = AccountItemText(40, u"売上高１");

EntryValues Entry(const QString& amount, const QString& description, const QString& taxCode = {}) {
    return {QDate(2024, 4, 5), amount, kCash, description, kSales, taxCode};
}

}  // namespace

TEST(JournalRowBuild, LaysOutEveryFieldAtItsColumns) {
    const QString row = journal_row::Build(Entry(QStringLiteral("1,000"), QStringLiteral("abc")));
    ASSERT_EQ(row.size(), 74);
    EXPECT_EQ(row, QStringLiteral("2024/04/05       1000 00現金　　　　　　　　 ａｂｃ") +
                       QString(12, QChar(0x3000)) +
                       QStringLiteral(" 40売上高１　　　　　　       1000"));
    EXPECT_EQ(journal_row::DateText(row), u"2024/04/05");
    EXPECT_EQ(journal_row::AmountText(row), u"      1000");
    EXPECT_EQ(journal_row::RepeatedAmountText(row), u"      1000");
    EXPECT_EQ(journal_row::DebitSlot(row), 0);
    EXPECT_EQ(journal_row::CreditSlot(row), 40);
    EXPECT_EQ(journal_row::Amount(row).Units(), 10000000);
    EXPECT_TRUE(journal_row::TaxCode(row).isEmpty());
}

TEST(JournalRowBuild, DescriptionCommasWidthAndTaxCode) {
    const QString full = QStringLiteral("一二三四五六七八九十一二三四五");
    EXPECT_EQ(journal_row::Description(journal_row::Build(Entry("1", full))), full);
    EXPECT_EQ(journal_row::Description(journal_row::Build(Entry("1", QStringLiteral("a,b，c")))),
              QStringLiteral("ａ、ｂ、ｃ") + QString(10, QChar(0x3000)));
    EXPECT_EQ(journal_row::Build(Entry("1", "x", QStringLiteral("非売"))).size(), 76);
    const QString taxed = journal_row::Build(Entry("1", "x", QStringLiteral("課売10")));
    EXPECT_EQ(taxed.size(), 78);
    EXPECT_EQ(journal_row::TaxCode(taxed), u"課売10");
    // Full-width digits of an amount are stored half-width, and a full-width comma
    // is dropped like a half-width one: no comma may reach a row's amount.
    EXPECT_EQ(journal_row::AmountText(journal_row::Build(Entry(QStringLiteral("１，２００"), "x"))),
              u"      1200");
}

TEST(JournalRowRead, ShortAndDamagedRowsReadAsEmptyOrNoSlot) {
    const QString row = QStringLiteral("2024/4/5");
    EXPECT_EQ(journal_row::Date(row), QDate(2024, 4, 5));
    EXPECT_TRUE(journal_row::AmountText(row).isEmpty());
    EXPECT_EQ(journal_row::Amount(row).Units(), 0);
    // A missing number reads as 0, so a row cut short adds to slot 00.
    EXPECT_EQ(journal_row::DebitSlot(row), 0);
    struct Case {
        const char16_t* text;
        std::optional<int> slot;
    };
    const Case cases[] = {{u"05", 5},
                          {u" 5", 5},
                          {u"86", 86},
                          {u"87", std::nullopt},
                          {u"9x", 9},
                          {u"-1", std::nullopt},
                          {u"1.5", std::nullopt},
                          {u"  ", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(journal_row::SlotFromText(QStringView(c.text)), c.slot)
            << QString::fromUtf16(c.text).toStdString();
}
