#include "output/csv_ledger.h"

#include <gtest/gtest.h>

#include "views/ledger_view.h"
#include "views/row_builder.h"

using namespace tovmira;
using test::Row;

TEST(CsvLedger, RecordsTakeTheTrimmedFieldsOfTheLedgerLines) {
    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[0].opening = "800";
    Journal journal;
    journal.Append(Row("2024/04/05", "1000", 0, 40, QStringLiteral("売上")));
    journal.Append(
        Row("2024/4/6", "300.5", 61, 0, QStringLiteral("家賃"), QStringLiteral("課仕10")));
    const QStringList ledger = BuildLedgerView(chart, journal, 0);
    ASSERT_EQ(ledger.size(), 3);
    EXPECT_EQ(csv::LedgerHeader(), QStringLiteral("日付,相手科目,摘要,借方金額,貸方金額,残高"));
    EXPECT_EQ(csv::LedgerOpeningRecord(ledger[0]), QStringLiteral(",,前期より繰越,,,800"));
    EXPECT_EQ(csv::LedgerRecord(ledger[1]),
              QStringLiteral("2024/04/05,40売上高１,売上,1000,0,1800"));
    // The date is taken as it stands; position and tax code stay out of the record.
    EXPECT_EQ(csv::LedgerRecord(ledger[2]),
              QStringLiteral("2024/4/6  ,61地代家賃,家賃,0,300.5,1499.5"));
}

TEST(CsvLedger, OpeningRecordOfAnAccountWithoutOpeningBalanceShowsZero) {
    const QStringList ledger = BuildLedgerView(AccountChart::BuiltIn(), Journal(), 5);
    EXPECT_EQ(csv::LedgerOpeningRecord(ledger[0]), QStringLiteral(",,前期より繰越,,,0"));
}
