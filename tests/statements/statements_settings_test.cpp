#include "statements/statements_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "statements/individual_lines.h"
#include "support/test_support.h"

using namespace tovmira;
using namespace tovmira::statements;

namespace {

StatementsSettings Filled() {
    StatementsSettings s;
    s.company = "山田商店";
    s.blueDeduction = 55;
    s.moves = {{76, 19}, {81, kBlueAllowance}};
    s.wages = {{"鈴木\t一郎", "3\nか月", 60000}};  // a tab and a line break in the text
    s.familyWages = {{"山田花子", "12 配偶者", 120000}};
    s.rent = {{"大家商事", "店舗", 50000}};
    s.interest = {{"緑銀行", "借入金 3,000,000", -1200}};
    s.budget = {{40, 100000}, {85, 350000}};
    s.nextBudget = {{40, 130000}};
    return s;
}

}  // namespace

TEST(StatementsSettings, FileKeepsEveryEntryAndReadsBackReadable) {
    const QByteArray bytes = FormatStatementsSettings(Filled());
    EXPECT_EQ(QString::fromUtf8(bytes).toStdString(),
              "# 決算書の設定\n"
              "company=山田商店\n"
              "deduction=55\n"
              "move=76:19\n"
              "move=81:39\n"
              "wage=鈴木 一郎\t3 か月\t60000\n"
              "family_wage=山田花子\t12 配偶者\t120000\n"
              "rent=大家商事\t店舗\t50000\n"
              "interest=緑銀行\t借入金 3,000,000\t-1200\n"
              "budget=40:100000\n"
              "budget=85:350000\n"
              "next_budget=40:130000\n");
    const StatementsSettingsRead read = ParseStatementsSettings(QString::fromUtf8(bytes));
    EXPECT_TRUE(read.problem().isEmpty()) << read.problem().toStdString();
    StatementsSettings expected = Filled();
    expected.wages = {{"鈴木 一郎", "3 か月", 60000}};
    EXPECT_EQ(read.settings, expected);
}

TEST(StatementsSettings, LinesNotUnderstoodAreNamedAndTheRestIsTaken) {
    const StatementsSettingsRead read = ParseStatementsSettings(
        u"deduction=45\n"              // no such deduction
        u"move=40:8\n"                 // a sales slot is no expense
        u"move=61:7\n"                 // line 7 is no expense line
        u"move=61:22\r\n"              // taken, CR LF too
        u"wage=only a name\n"          // fields missing
        u"budget=87:100\n"             // no slot 87
        u"budget=41:12a\n"             // not a number
        u"budget=41:12345678901234\n"  // more than 13 digits
        u"colour=blue\n"
        u"rent=貸主\t倉庫\t30000\n");
    EXPECT_EQ(read.settings.blueDeduction, 65);
    EXPECT_EQ(read.settings.moves, (std::map<int, int>{{61, 22}}));
    EXPECT_EQ(read.settings.rent, (std::vector<BreakdownRow>{{"貸主", "倉庫", 30000}}));
    EXPECT_TRUE(read.settings.wages.empty());
    EXPECT_TRUE(read.settings.budget.empty());
    for (const char* line : {"deduction=45", "move=40:8", "move=61:7", "wage=only a name",
                             "budget=87:100", "budget=41:12a", "colour=blue"})
        EXPECT_TRUE(read.problem().contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(read.problem().contains("61:22"));
}

TEST(StatementsSettings, WrittenInTheCompanionFolderAndReadBack) {
    QTemporaryDir dir;
    const QString books = dir.filePath("山田商店2024");
    const QString path = StatementsSettingsPathBeside(books);
    EXPECT_EQ(path, dir.filePath("付属/山田商店2024/statements.txt"));
    const StatementsSettingsRead missing = ReadStatementsSettings(path);
    EXPECT_FALSE(missing.found());
    EXPECT_TRUE(missing.problem().isEmpty());
    EXPECT_EQ(missing.settings, StatementsSettings{});

    EXPECT_TRUE(WriteStatementsSettings(path, Filled()).ok);
    const StatementsSettingsRead read = ReadStatementsSettings(path);
    EXPECT_TRUE(read.found());
    EXPECT_EQ(read.settings.budget, Filled().budget);
    EXPECT_EQ(read.settings.company, "山田商店");

    // A folder in the way of the file: the write fails and says so, the old file stays.
    const QString blocked = dir.filePath("blocked/statements.txt");
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(WriteStatementsSettings(blocked, Filled()).ok);
    EXPECT_FALSE(WriteStatementsSettings(QString(), Filled()).ok);
}

TEST(StatementsSettings, CompanyIsTheFileNameWithoutItsYear) {
    EXPECT_EQ(CompanyFromFileName(u"山田商店2024"), "山田商店");
    EXPECT_EQ(CompanyFromFileName(u"緑町会　　2025"), "緑町会");
    EXPECT_EQ(CompanyFromFileName(u"無題"), "無題");
    EXPECT_EQ(CompanyFromFileName(u"2024"), "2024");
    EXPECT_EQ(CompanyFromFileName(u"店2O24"), "店2O24");
}
