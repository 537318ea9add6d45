#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/cp932.h"
#include "storage/accounting_file_writer.h"
#include "support/program_run.h"
#include "taxreturn/tax_return.h"
#include "taxreturn/tax_return_output.h"
#include "taxreturn/tax_return_settings.h"
#include "taxreturn/worked_example.h"

using namespace tovmira;
using namespace tovmira::taxreturn;

namespace {

class CliTaxReturn : public ::testing::Test {
protected:
    void SetUp() override {
        Books books;
        books.journal = test::JournalOf(test::WorkedExampleRows());
        file = dir.filePath(QStringLiteral("山田商店2026"));
        ASSERT_TRUE(WriteAccountingFile(file, books).ok);
    }

    // The line of a label in the tool's output.
    static QString Line(const test::ProgramRun& run, const QString& label) {
        for (const QString& line : QString::fromUtf8(run.out).split(u'\n'))
            if (line.startsWith(label + u',')) return line;
        return {};
    }

    QTemporaryDir dir;
    QString file;
};

}  // namespace

TEST_F(CliTaxReturn, WorkedExampleByTheThreeMethodsPrintsTheSheetsLines) {
    const struct {
        QStringList options;
        TaxReturnSettings settings;
        const char* deductible;
        const char* total;
    } cases[] = {
        {{}, {}, "198900", "320000"},
        {{"--method", "special20"}, {TaxReturnMethod::Special20, 0, 0, 0}, "358800", "115000"},
        {{"--method", "simplified", "--class", "5"},
         {TaxReturnMethod::Simplified, 5, 0, 0},
         "224250",
         "287400"},
    };
    // The journal's own dates, and the calendar year, hold the same rows.
    const TaxReturnPeriod year{QDate(2026, 1, 1), QDate(2026, 12, 31)};
    const Journal journal = test::JournalOf(test::WorkedExampleRows());
    for (const auto& c : cases) {
        for (const QStringList& period :
             {QStringList(), QStringList{"--from", "2026/01/01", "--to", "2026/12/31"}}) {
            const QStringList arguments = QStringList{"tax-return", file} + c.options + period;
            SCOPED_TRACE(arguments.join(u' ').toStdString());
            const test::ProgramRun run = test::RunCli(arguments);
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            const QString expected =
                TaxReturnCsvLines(ComputeTaxReturn(journal, year, c.settings)).join(u'\n') + u'\n';
            EXPECT_EQ(QString::fromUtf8(run.out), expected);
            EXPECT_EQ(Line(run, QStringLiteral("控除対象仕入税額")),
                      QStringLiteral("控除対象仕入税額,") + QString::fromLatin1(c.deductible));
            EXPECT_EQ(
                Line(run, QStringLiteral("消費税及び地方消費税の合計税額")),
                QStringLiteral("消費税及び地方消費税の合計税額,") + QString::fromLatin1(c.total));
        }
    }
}

TEST_F(CliTaxReturn, StoredMethodIsUsedUnlessOneIsGivenAndInterimPaymentsCount) {
    TaxReturnSettings stored;
    stored.method = TaxReturnMethod::Simplified;
    stored.businessClass = 5;
    ASSERT_EQ(WriteTaxReturnSettings(TaxReturnSettingsPathBeside(file), stored), QString());

    test::ProgramRun run = test::RunCli({"tax-return", file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Line(run, QStringLiteral("控除対象仕入税額")), u"控除対象仕入税額,224250");

    run = test::RunCli({"tax-return", file, "--method", "general", "--interim", "300000,80000"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Line(run, QStringLiteral("中間納付還付税額")), u"中間納付還付税額,50400");
    EXPECT_EQ(Line(run, QStringLiteral("消費税及び地方消費税の合計税額")),
              u"消費税及び地方消費税の合計税額,-60000");

    // The same lines in CP932 with CR LF, as the CSV file of the window.
    const test::ProgramRun utf8 = test::RunCli({"tax-return", file, "--method", "special20"});
    const test::ProgramRun cp932 =
        test::RunCli({"tax-return", file, "--method", "special20", "--cp932"});
    EXPECT_EQ(cp932.exitCode, 0);
    EXPECT_EQ(DecodeCp932(cp932.out),
              QString::fromUtf8(utf8.out).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

TEST_F(CliTaxReturn, UsageErrorsExitWithTwo) {
    const QStringList cases[] = {
        {"tax-return", file, "--method", "simplified"},
        {"tax-return", file, "--method", "simplified", "--class", "7"},
        {"tax-return", file, "--method", "flat"},
        {"tax-return", file, "--from", "2026/02/30"},
        {"tax-return", file, "--from", "2026/12/01", "--to", "2026/01/01"},
        {"tax-return", file, "--interim", "100"},
        {"tax-return", file, "--to"},
        {"tax-return"},
    };
    for (const QStringList& arguments : cases) {
        const test::ProgramRun run = test::RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(u"usage: tovmira-cli tax-return")) << run.err.toStdString();
    }
}

// Books with the new codes: the tax command still prints the twelve figures.
TEST_F(CliTaxReturn, TaxCommandKeepsItsTwelveFigures) {
    const test::ProgramRun run = test::RunCli({"tax", file});
    EXPECT_EQ(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[5], u"1,課税仕入の金額,10%,2200000");
}
