#include <gtest/gtest.h>

#include <algorithm>

#include "output/csv_ledger.h"
#include "output/csv_records.h"
#include "output/csv_trial.h"
#include "views/compute_totals.h"
#include "views/ledger_view.h"
#include "views/row_builder.h"

using namespace tovmira;

namespace {

// The row with characters first.. of its fixed-width field replaced by text as it
// stands, padded with blanks: what a file edited elsewhere can hold.
QString WithRawField(QString row, qsizetype first, qsizetype width, const QString& text) {
    row.replace(first - 1, width, (text + QString(width, u' ')).left(width));
    return row;
}

}  // namespace

// A row edited outside the program can hold what posting never stores. Such a text
// is one quoted field, its quotes doubled; every other text is written as it is.
TEST(CsvQuoting, ATextWithACommaQuoteOrLineBreakStaysOneField) {
    struct Case {
        QString description;
        QString field;
    };
    const Case cases[] = {
        {QStringLiteral("売上"), QStringLiteral("売上")},
        {QStringLiteral("A,B"), QStringLiteral("\"A,B\"")},
        {QStringLiteral(",先頭"), QStringLiteral("\",先頭\"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("\""), QStringLiteral("\"\"\"\"")},
        {QStringLiteral("行1\n行2"), QStringLiteral("\"行1\n行2\"")},
        {QStringLiteral("行1\r行2"), QStringLiteral("\"行1\r行2\"")},
        {QStringLiteral("'引用'；全角，"), QStringLiteral("'引用'；全角，")},
    };
    const AccountChart chart = AccountChart::BuiltIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        Journal journal;
        journal.Append(
            WithRawField(test::Row(QStringLiteral("2024/04/05"), QStringLiteral("500"), 0, 40), 36,
                         15, c.description));
        const QString journalRecord =
            QStringLiteral("2024/04/05,500,00現金,") + c.field + QStringLiteral(",40売上高１,500,");
        EXPECT_EQ(csv::JournalRecord(journal.At(0)).toStdString(), journalRecord.toStdString());
        const QStringList ledger = BuildLedgerView(chart, journal, 0);
        ASSERT_EQ(ledger.size(), 2);
        const QString ledgerRecord =
            QStringLiteral("2024/04/05,40売上高１,") + c.field + QStringLiteral(",500,0,500");
        EXPECT_EQ(csv::LedgerRecord(ledger[1]).toStdString(), ledgerRecord.toStdString());
    }
}

TEST(CsvQuoting, AnAccountNameWithACommaIsOneFieldInEveryExport) {
    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[61].name = QStringLiteral("地代,家賃");
    chart.accounts[0].opening = QStringLiteral("1000");
    Journal journal;
    journal.Append(WithRawField(test::Row(QStringLiteral("2024/04/05"), QStringLiteral("300"), 61,
                                          0, QStringLiteral("家賃"), QStringLiteral("課仕10")),
                                23, 12, QStringLiteral("61地代,家賃")));

    EXPECT_EQ(
        csv::JournalRecord(journal.At(0)).toStdString(),
        QStringLiteral("2024/04/05,300,\"61地代,家賃\",家賃,00現金,300,課仕10").toStdString());
    const QStringList ledger = BuildLedgerView(chart, journal, 0);
    ASSERT_EQ(ledger.size(), 2);
    EXPECT_EQ(csv::LedgerRecord(ledger[1]).toStdString(),
              QStringLiteral("2024/04/05,\"61地代,家賃\",家賃,0,300,700").toStdString());

    ComputeTotals(chart, journal, QStringLiteral("2025/03/31"));
    const QStringList records = csv::TrialRecords(chart);
    const auto rent = std::find_if(records.begin(), records.end(), [](const QString& record) {
        return record.startsWith(u"\"61地代,家賃\",");
    });
    ASSERT_NE(rent, records.end());
    EXPECT_EQ(rent->count(u','), 5);  // four separators and the one inside the quotes
}
