/*
 * Checks the data handed over for the statements: the line list built from a chart and a balance
 * snapshot, the writer that stores lines as CP932 text, and the test on whether a name ends in a
 * usable year.
 */
#include "yearend/statement_handoff.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/cp932.h"
#include "support/test_support.h"

using namespace tovmira;

TEST(StatementHandoff, LinesFollowTheChartAndTheSnapshot) {
    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[6].visible = false;
    chart.groups[3].visible = false;
    BalanceSnapshot snapshot;
    for (int slot = 0; slot < kSlotCount; ++slot) snapshot.accounts[slot] = QString::number(slot);
    for (int line = 0; line < kGroupCount; ++line)
        snapshot.groups[line] = QStringLiteral("g%1").arg(line);
    // The balances after the carry-forward are not what is handed over.
    chart.accounts[0].balance = QStringLiteral("999");

    // The list holds the number and name passed in, then a name and value pair for each slot, then
    // one for each group, then two title lines; a hidden slot or group shows "＊" with an empty
    // value.
    const QStringList lines =
        StatementHandoffLines(22, QStringLiteral("会社2024"), chart, snapshot);
    ASSERT_EQ(lines.size(), kStatementHandoffLineCount);
    EXPECT_EQ(lines[0], "22");
    EXPECT_EQ(lines[1], "会社2024");
    EXPECT_EQ(lines[2], "現金");
    EXPECT_EQ(lines[3], "0");
    EXPECT_EQ(lines[2 + 2 * 6], "＊");  // hidden slot 06
    EXPECT_EQ(lines[3 + 2 * 6], "");
    EXPECT_EQ(lines[2 + 2 * 85], "前期繰越利益");
    EXPECT_EQ(lines[3 + 2 * 85], "85");
    EXPECT_EQ(lines[2 + 2 * 86], "＊");  // slot 86 is hidden in the built-in chart
    // Group pairs begin right after the last slot pair, so group 3's name sits at group0 + 6.
    const int group0 = 2 + 2 * kSlotCount;
    EXPECT_EQ(lines[group0], "■資産合計");
    EXPECT_EQ(lines[group0 + 1], "g0");
    EXPECT_EQ(lines[group0 + 2 * 3], "＊");
    EXPECT_EQ(lines[group0 + 2 * 3 + 1], "");
    EXPECT_EQ(lines[group0 + 2 * 12 + 1], "g12");
    EXPECT_EQ(lines[202], "【　貸　借　対　照　表　】");
    EXPECT_EQ(lines[203], "【　損　益　計　算　書　】");
}

TEST(StatementHandoff, FileIsCp932WithCrLfAfterEveryLine) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(kStatementHandoffFileName);
    ASSERT_TRUE(WriteCp932LinesFile(path, {QStringLiteral("22"), QStringLiteral("現金")}).ok);
    // Every line, the last one included, ends in CR LF, and the text is CP932 bytes rather than
    // UTF-8.
    EXPECT_EQ(test::ReadBytes(path), QByteArray("22\r\n") + EncodeCp932(u"現金") + "\r\n");
    // A folder that does not exist is a failure, not a silent success.
    EXPECT_FALSE(WriteCp932LinesFile(QDir(dir.path()).filePath("none/x.ini"), {}).ok);
}

TEST(StatementHandoff, OnlyYearsFrom2000Qualify) {
    struct Case {
        const char* name;
        bool qualifies;
    };
    // A name qualifies only when it ends in a year of 2000 or later; trailing ideographic spaces
    // or no digits fail, and a name that is only the year passes.
    const Case cases[] = {
        {"山田商店2024", true},  {"会社2000", true}, {"会社1999", false},
        {"無題　　　　", false}, {"無題", false},    {"2024", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndsInStatementYear(QString::fromUtf8(c.name)), c.qualifies) << c.name;
}
