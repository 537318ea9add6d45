#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "assets/asset_builders.h"
#include "assets/register_file.h"
#include "platform/cp932.h"
#include "storage/accounting_file_writer.h"
#include "support/program_run.h"

using namespace tovmira;
using namespace tovmira::assets;

namespace {

// The car of 2025: 2,400,000 x 0.167 x 9/12 = 300,600, 60 % of it expense.
const QString kCarLine = QStringLiteral(
    "乗用車,1,2025/04/01,2400000,2400000,定額法,6,0.167,9/12,300600,0,300600,60,180360,2099400,");

class CliAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Books books;
        books.businessType = kIndividual;
        file = dir.filePath(QStringLiteral("山田商店2025"));
        ASSERT_TRUE(WriteAccountingFile(file, books).ok);
    }

    void WriteCsv(const QByteArray& bytes) {
        QFile out(csv);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    static QStringList Lines(const test::ProgramRun& run) {
        return QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    QString file;
    const QString csv = dir.filePath(QStringLiteral("台帳.csv"));
};

}  // namespace

TEST_F(CliAssets, PrintsTheScheduleOfTheFilesRegisterForItsYear) {
    AssetRegister assets;
    assets.year = 2025;
    Asset car = test::AssetOf(1, "乗用車", Method::StraightLine, 2400000, QDate(2025, 4, 1), 6);
    car.businessPercent = 60;
    assets.assets.push_back(car);
    ASSERT_TRUE(WriteRegister(RegisterPathBeside(file), assets).ok);

    for (const QStringList& year : {QStringList(), QStringList{"--year", "2025"}}) {
        const test::ProgramRun run = test::RunCli(QStringList{"assets", file} + year);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines = Lines(run);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(u"減価償却資産の名称等,面積又は数量,取得年月日"));
        EXPECT_EQ(lines[1], kCarLine);
    }

    // The next year comes from carrying the register: 2,099,400 at its start.
    test::ProgramRun run = test::RunCli({"assets", file, "--year", "2026"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(Lines(run).size(), 2);
    // 2,400,000 x 0.167 = 400,800; 2,099,400 - 400,800 = 1,698,600.
    EXPECT_TRUE(Lines(run)[1].contains(u",400800,0,400800,60,240480,1698600,"))
        << Lines(run)[1].toStdString();

    // A year before the register's cannot be had.
    run = test::RunCli({"assets", file, "--year", "2024"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(u"2025")) << run.err.toStdString();
}

TEST_F(CliAssets, TakesTheRegisterFromACsvFileAndRefusesABadLineByNumber) {
    const QString header = QStringLiteral(
        "名称,数量,取得日,供用開始日,取得価額,償却方法,耐用年数,事業専用割合,期首帳簿価額,"
        "除却日\n");
    WriteCsv(EncodeCp932(header + QStringLiteral("乗用車,1,2025/4/1,,2400000,定額法,6,60,,\n")));
    test::ProgramRun run = test::RunCli({"assets", file, "--register", csv, "--year", "2025"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(Lines(run).size(), 2);
    EXPECT_EQ(Lines(run)[1], kCarLine);

    WriteCsv((header + QStringLiteral("乗用車,1,2025/4/1,,2400000,定額法,6,60,,\n"
                                      "机,1,2025/4/1,,2400000,定額法,,,,\n"))
                 .toUtf8());
    run = test::RunCli({"assets", file, "--register", csv, "--year", "2025"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(u"3行目: 定額法の耐用年数は2年から50年までです"))
        << run.err.toStdString();

    // Neither --year nor a dated row nor a register year: the year must be given.
    WriteCsv((header + QStringLiteral("乗用車,1,2025/4/1,,2400000,定額法,6,60,,\n")).toUtf8());
    run = test::RunCli({"assets", file, "--register", csv});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(u"--year")) << run.err.toStdString();
    run = test::RunCli({"assets", file, "--year", "25"});
    EXPECT_EQ(run.exitCode, 2);
}
