#include "views/ledger_view.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "views/row_builder.h"

using namespace tovmira;
using test::Row;

namespace {

struct Fixture {
    AccountChart chart = AccountChart::BuiltIn();
    Journal journal;

    Fixture& Add(const QString& row) {
        journal.Append(row);
        return *this;
    }
    QStringList Ledger(int slot) const { return BuildLedgerView(chart, journal, slot); }
};

QString Cols(const QString& line, qsizetype first, qsizetype last) {
    return Columns(line, first, last).toString();
}

const QString kZeroColumn = QStringLiteral("         0 ");

}  // namespace

TEST(LedgerView, OpeningLineHoldsTheOpeningBalanceInTheBalanceColumn) {
    struct Case {
        const char* opening;
        const char* shown;  // columns 63-72
    };
    const Case cases[] = {{"", "         0"},
                          {"800", "       800"},
                          {"1,000", "         1"},
                          {"-12.50", "     -12.5"},
                          {"0.00005", "         0"},
                          {"123456789012.5", "56789012.5"},
                          {"123456789012345", "6789012345"}};
    for (const Case& c : cases) {
        Fixture books;
        books.chart.accounts[3].opening = QString::fromUtf8(c.opening);
        const QStringList ledger = books.Ledger(3);
        ASSERT_EQ(ledger.size(), 1) << c.opening;
        EXPECT_EQ(ledger[0], QString(14, u' ') + QString(10, kIdeographicSpace) +
                                 QStringLiteral("前期より繰越") + QString(9, kIdeographicSpace) +
                                 QString(23, u' ') + QString::fromUtf8(c.shown))
            << c.opening;
    }
}

TEST(LedgerView, CashRunsItsBalanceThroughDebitAndCreditEntries) {
    Fixture books;
    books.chart.accounts[0].opening = "5000";
    const QString sale = Row("2024/04/01", "1000", 0, 40, QStringLiteral("売上"));
    const QString rent = Row("2024/04/02", "300", 61, 0, QStringLiteral("家賃"));
    books.Add(sale).Add(Row("2024/04/01", "77", 1, 40)).Add(rent);
    const QStringList ledger = books.Ledger(0);
    ASSERT_EQ(ledger.size(), 3);

    const QString& first = ledger[1];
    ASSERT_EQ(first.size(), 84);
    EXPECT_EQ(Cols(first, 1, 11), sale.left(11));
    EXPECT_EQ(Cols(first, 12, 24), sale.mid(51, 13));  // the credit account is the counter-account
    EXPECT_EQ(Cols(first, 25, 40), sale.mid(35, 16));
    EXPECT_EQ(Cols(first, 41, 51), "      1000 ");
    EXPECT_EQ(Cols(first, 52, 62), kZeroColumn);
    EXPECT_EQ(Cols(first, 63, 84), "      6000           1");

    const QString& second = ledger[2];
    EXPECT_EQ(Cols(second, 12, 24), rent.mid(22, 13));
    EXPECT_EQ(Cols(second, 41, 62), kZeroColumn + "       300 ");
    EXPECT_EQ(Cols(second, 63, 84), "      5700           3");
}

TEST(LedgerView, CreditNatureSlotGrowsWithCreditsAndShowsTheDebitAccount) {
    Fixture books;
    books.Add(Row("2024/04/01", "1000", 0, 40)).Add(Row("2024/04/03", "250", 49, 40));
    const QStringList ledger = books.Ledger(40);
    ASSERT_EQ(ledger.size(), 3);
    EXPECT_EQ(Cols(ledger[1], 12, 23), AccountItemText(0, u"現金"));
    EXPECT_EQ(Cols(ledger[1], 63, 72), "      1000");
    EXPECT_EQ(Cols(ledger[2], 63, 72), "      1250");
    // The deduction slot is of debit nature: a debit raises it.
    EXPECT_EQ(Cols(books.Ledger(49)[1], 63, 72), "       250");
}

TEST(LedgerView, TaxCodeFollowsTheJournalPosition) {
    Fixture books;
    books.Add(Row("2024/04/01", "300", 61, 0, QStringLiteral("家賃"), QStringLiteral("課仕10")));
    const QString line = books.Ledger(61)[1];
    EXPECT_EQ(line.size(), 88);
    EXPECT_TRUE(line.endsWith(QStringLiteral("         1課仕10")));
}

TEST(LedgerView, RowNamingTheSlotOnBothSidesIsListedOnceAsCredit) {
    Fixture books;
    books.chart.accounts[0].opening = "5000";
    books.Add(Row("2024/04/01", "100", 0, 0));
    const QStringList ledger = books.Ledger(0);
    ASSERT_EQ(ledger.size(), 2);
    EXPECT_EQ(Cols(ledger[1], 41, 72), kZeroColumn + "       100 " + "      4900");
}

TEST(LedgerView, BalancesRunInFixedPointAndOnlyTheShownTextIsCut) {
    Fixture books;
    books.chart.accounts[0].opening = "9999999999.9";
    books.Add(Row("2024/04/01", "0.2", 0, 40))
        .Add(Row("2024/04/02", "-0.05", 0, 40))
        .Add(Row("2024/04/03", "0.00005", 61, 0))  // rounds half to even: 0
        .Add(Row("2024/04/04", "1.00015", 61, 0))
        .Add(Row("2024/04/05", "0.1", 61, 0));
    const QStringList ledger = books.Ledger(0);
    ASSERT_EQ(ledger.size(), 6);
    const char* shown[] = {"00000000.1", "0000000.05", "0000000.05", "99999.0498", "99998.9498"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Cols(ledger[i + 1], 63, 72), shown[i]) << i;
}

TEST(LedgerView, SlotOfTheLedgerItem) {
    struct Case {
        const char16_t* item;
        int slot;
    };
    const Case cases[] = {
        {u"00現金", 0}, {u"85前期繰越利益", 85},
        {u"", 0},       {u"-5", 0},
        {u"9x", 9},     {u"7", 7},
        {u"99", -1},    {u"87", -1},
        {u"1.", 1},     {u".5", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LedgerSlotOfItem(QStringView(c.item)), c.slot)
            << QString::fromUtf16(c.item).toStdString();
}

TEST(LedgerView, SlotWithoutAnAccountHasOnlyAZeroOpeningLine) {
    Fixture books;
    books.Add(test::WithSlotText(Row("2024/04/01", "100", 0, 40), 23, "90"));
    for (int slot : {-1, 87, 90}) {
        const QStringList ledger = books.Ledger(slot);
        ASSERT_EQ(ledger.size(), 1) << slot;
        EXPECT_EQ(Cols(ledger[0], 63, 72), "         0") << slot;
    }
}

TEST(LedgerView, SelectedLinePointsBackToItsJournalRow) {
    Fixture books;
    for (int i = 1; i <= 20; ++i)
        books.Add(i == 5 || i == 17 ? Row("2024/04/01", "10", 0, 40)
                                    : Row("2024/04/01", "10", 1, 40));
    const QStringList ledger = books.Ledger(0);
    ASSERT_EQ(ledger.size(), 3);
    EXPECT_EQ(JournalRowOfLedgerLine(ledger, 1, 20), 4);
    EXPECT_EQ(JournalRowOfLedgerLine(ledger, 2, 20), 16);
    for (qsizetype none : {-1, 0, 3})
        EXPECT_EQ(JournalRowOfLedgerLine(ledger, none, 20), std::nullopt) << none;
    // A journal that has since lost rows has no row there.
    EXPECT_EQ(JournalRowOfLedgerLine(ledger, 2, 16), std::nullopt);
}

TEST(LedgerView, ShortDamagedRowKeepsEveryColumnInPlace) {
    Fixture books;
    books.Add(Row("2024/04/01", "1", 1, 40)).Add(QStringLiteral("2024/04/01 50"));
    // Both missing slot numbers read as 0: the row is listed once, on the credit side.
    const QStringList ledger = books.Ledger(0);
    ASSERT_EQ(ledger.size(), 2);
    EXPECT_EQ(ledger[1].size(), 84);
    EXPECT_EQ(Cols(ledger[1], 41, 72), kZeroColumn + "50         " + "       -50");
    EXPECT_EQ(JournalRowOfLedgerLine(ledger, 1, 2), 1);
}
