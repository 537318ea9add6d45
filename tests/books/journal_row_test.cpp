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

TEST(JournalRowShape, BuiltRowsHaveItAndDamagedOrSlippedLinesDoNot) {
    for (const char* code : {"", "非売", "課売10", "課仕 8"})
        EXPECT_TRUE(
            journal_row::HasRowShape(journal_row::Build(Entry("1", "x", QString::fromUtf8(code)))))
            << code;
    const QString row = journal_row::Build(Entry("12345", QStringLiteral("売上")));
    // Older rows: a date in the short form, another slot number, no amount.
    QString older = row;
    older.replace(0, 10, QStringLiteral("2019/4/1  "));
    older.replace(22, 2, QStringLiteral("46"));
    older.replace(11, 10, QString(10, u' '));
    EXPECT_TRUE(journal_row::HasRowShape(older));
    // A day that does not exist is a damaged date, not a damaged row: the reports
    // leave such a row out of their periods.
    EXPECT_TRUE(journal_row::HasRowShape(QStringLiteral("2024/02/30") + row.mid(10)));
    EXPECT_TRUE(journal_row::HasRowShape(QStringLiteral("2024/13/45") + row.mid(10)));

    const auto withAt = [&](qsizetype column, QChar c) {
        QString changed = row;
        changed[column - 1] = c;
        return changed;
    };
    const QString notRows[] = {
        QString(),
        QStringLiteral("現金"),
        QStringLiteral("1500"),
        row.left(73),
        QStringLiteral("2024-04-05") + row.mid(10),
        QStringLiteral("24/4/5    ") + row.mid(10),
        QStringLiteral("２０２４/4/5") + row.mid(10),
        QString(u'\0') + row.mid(1),
        withAt(11, u'x'),
        withAt(22, u'1'),
        withAt(35, QChar(0x3000)),
        withAt(51, u'a'),
        withAt(64, u'9'),
        // A character lost in the description moves the credit account and the
        // repeated amount one place to the left.
        row.left(40) + row.mid(41) + u' ',
    };
    for (const QString& line : notRows)
        EXPECT_FALSE(journal_row::HasRowShape(line)) << line.toStdString();
}
