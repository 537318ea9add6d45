#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/cp932.h"
#include "statements/statements_fixture.h"
#include "statements/statements_settings.h"
#include "storage/accounting_file_writer.h"
#include "support/program_run.h"

using namespace tovmira;
using namespace tovmira::statements;

namespace {

class CliStatements : public ::testing::Test {
protected:
    void SetUp() override {
        file = dir.filePath(QStringLiteral("山田商店2024"));
        ASSERT_TRUE(WriteAccountingFile(file, test::ShopYear()).ok);
        ASSERT_TRUE(
            WriteStatementsSettings(StatementsSettingsPathBeside(file), test::ShopSettings()).ok);
    }

    test::ProgramRun Run(const QStringList& options) {
        return test::RunCli(QStringList{"statements", file, "--charts", test::BinDir()} + options);
    }

    static QStringList Lines(const test::ProgramRun& run) {
        return QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    QString file;
};

}  // namespace

// The shop's figures as worked by hand in the blue-return tests; the form follows
// the business type unless one is asked for.
TEST_F(CliStatements, PrintsTheFormOfTheBusinessTypeOrTheOneAskedFor) {
    const test::ProgramRun blue = Run({});
    ASSERT_EQ(blue.exitCode, 0) << blue.err.toStdString();
    const QStringList lines = Lines(blue);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "ページ,番号,項目,金額");
    EXPECT_TRUE(lines.contains("1,43,青色申告特別控除前の所得金額,175000"));
    EXPECT_TRUE(lines.contains("1,44,青色申告特別控除額,175000"));  // the settings' 65万, capped
    EXPECT_TRUE(lines.contains("2,1,鈴木一郎（3）,60000"));         // a row of the settings
    EXPECT_TRUE(lines.contains("4,,元入金／期末,1530000"));

    const test::ProgramRun white = Run({"--form", "white"});
    ASSERT_EQ(white.exitCode, 0) << white.err.toStdString();
    EXPECT_TRUE(Lines(white).contains("1,21,所得金額,147500"));
}

// Up to 2024/06/30: sales 540,000 + 家事消費 20,000 + 雑収入 5,000 = 565,000 (all before
// July); purchases 100,000; wages 80,000 and rent 50,000: ㉝ 565,000 - 100,000 - 130,000
// = 335,000; the spouse's wages (July) are not yet paid: ㊸ 335,000.
TEST_F(CliStatements, PeriodEndLimitsTheFigures) {
    const test::ProgramRun run = Run({"--to", "2024/06/30"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = Lines(run);
    EXPECT_TRUE(lines.contains("1,1,売上（収入）金額（雑収入を含む）,565000"));
    EXPECT_TRUE(lines.contains("1,43,青色申告特別控除前の所得金額,335000"));
}

TEST_F(CliStatements, Cp932GivesTheBytesOfTheCsvFile) {
    const test::ProgramRun utf8 = Run({"--form", "corporate"});
    const test::ProgramRun cp932 = Run({"--form", "corporate", "--cp932"});
    ASSERT_EQ(utf8.exitCode, 0);
    ASSERT_EQ(cp932.exitCode, 0);
    QByteArray expected;
    for (const QString& line : Lines(utf8)) {
        EncodeCp932(line, expected);
        expected += "\r\n";
    }
    EXPECT_EQ(cp932.out, expected);
}

TEST_F(CliStatements, WrongArgumentsAndUnreadableFilesFailWithTheReason) {
    const struct {
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"statements", "--to", "2024/01/01"}, 2, "FILE is missing"},
        {{"statements", "X", "--form", "pink"}, 2, "unknown form: pink"},
        {{"statements", "X", "--from", "2024/13/01"}, 2, "--from is not a date"},
        {{"statements", "X", "--from", "2024/05/01", "--to", "2024/04/01"},
         2,
         "--from is after --to"},
        {{"statements", "X", "--colour"}, 2, "unknown option"},
        {{"statements", "/nonexistent/山田商店2024"}, 1, "山田商店2024"},
    };
    for (const auto& c : cases) {
        const test::ProgramRun run = test::RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// The statements are made with the rest; the status says a file was read in part.
TEST_F(CliStatements, SettingsLineNotUnderstoodIsSaidAndTheRestIsUsed) {
    QFile settings(StatementsSettingsPathBeside(file));
    ASSERT_TRUE(settings.open(QIODevice::Append));
    settings.write("deduction=99\n");
    settings.close();
    const test::ProgramRun run = Run({});
    ASSERT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("deduction=99")) << run.err.toStdString();
    EXPECT_TRUE(Lines(run).contains("1,44,青色申告特別控除額,175000"));
}
