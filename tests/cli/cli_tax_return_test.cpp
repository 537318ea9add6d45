#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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

TaxReturnSettings Settings(TaxReturnMethod method, int businessClass) {
    TaxReturnSettings settings;
    settings.method = method;
    settings.businessClass = businessClass;
    return settings;
}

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
        {{"--method", "special20"}, Settings(TaxReturnMethod::Special20, 0), "358800", "115000"},
        {{"--method", "simplified", "--class", "5"},
         Settings(TaxReturnMethod::Simplified, 5),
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
    ASSERT_TRUE(WriteTaxReturnSettings(TaxReturnSettingsPathBeside(file), stored).ok);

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
        {"tax-return", file, "--exempt-before"},
        {"tax-return", file, "--class-of", "41"},
        {"tax-return", file, "--class-of", "41=7"},
        {"tax-return", file, "--class-of", "87=2"},
        {"tax-return", file, "--class-of", "=2"},
        {"tax-return", file, "--registered", "2026/13/01"},
        {"tax-return"},
    };
    for (const QStringList& arguments : cases) {
        const test::ProgramRun run = test::RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(u"usage: tovmira-cli tax-return")) << run.err.toStdString();
    }
}

// An individual exempt until registering on 2026/04/01, sales 1,100,000 on 02/10
// and 3,300,000 on 06/10. From the registration on, the sale of 06/10 alone:
//   net 3,300,000 × 100/110 = 3,000,000; base 3,000,000 (cut to the thousand)
//   national tax 3,000,000 × 7.8 % = 234,000; 2割特例 deducts 80 % = 187,200
//   差引税額 234,000 - 187,200 = 46,800 (a whole hundred already)
//   譲渡割額 46,800 × 22/78 = 13,200 (a whole hundred)
//   total 46,800 + 13,200 = 60,000: 20 % of the 300,000 of tax (10 %) on the sale.
// The whole year would give 312,000 - 249,600 = 62,400 + 17,600 = 80,000. The
// options hold for the run alone: the settings file is left byte for byte.
TEST_F(CliTaxReturn, RegistrationWithinTheYearIsGivenAsOptions) {
    Books books;
    books.businessType = kIndividual;
    books.journal = test::JournalOf({
        test::Row(QStringLiteral("2026/02/10"), QStringLiteral("1100000"), 0, 40,
                  QStringLiteral("売上"), QStringLiteral("課売10")),
        test::Row(QStringLiteral("2026/06/10"), QStringLiteral("3300000"), 0, 40,
                  QStringLiteral("売上"), QStringLiteral("課売10")),
    });
    const QString individual = dir.filePath(QStringLiteral("個人2026"));
    ASSERT_TRUE(WriteAccountingFile(individual, books).ok);
    TaxReturnSettings kept;
    kept.interimNational = 0;
    const QString settingsPath = TaxReturnSettingsPathBeside(individual);
    ASSERT_TRUE(WriteTaxReturnSettings(settingsPath, kept).ok);
    QFile settingsFile(settingsPath);
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    const QByteArray before = settingsFile.readAll();
    settingsFile.close();

    const QStringList common = {"tax-return", individual,   "--from",   "2026/01/01",
                                "--to",       "2026/12/31", "--method", "special20"};
    const test::ProgramRun exempt =
        test::RunCli(common + QStringList{"--registered", "2026/04/01", "--exempt-before"});
    EXPECT_EQ(exempt.exitCode, 0) << exempt.err.toStdString();
    EXPECT_EQ(Line(exempt, QStringLiteral("差引税額")), u"差引税額,46800");
    EXPECT_EQ(Line(exempt, QStringLiteral("譲渡割額（納税額）")), u"譲渡割額（納税額）,13200");
    EXPECT_EQ(Line(exempt, QStringLiteral("消費税及び地方消費税の合計税額")),
              u"消費税及び地方消費税の合計税額,60000");
    EXPECT_EQ(Line(exempt, QStringLiteral("登録日前の取引（申告の対象外）の件数")),
              u"登録日前の取引（申告の対象外）の件数,1");
    EXPECT_TRUE(exempt.err.contains(u"1 件（1100000 円）")) << exempt.err.toStdString();

    // The date alone, taxable before it too: the whole year, and the 2割 rule's
    // warning of a period begun before the registration.
    const test::ProgramRun whole = test::RunCli(common + QStringList{"--registered", "2026/04/01"});
    EXPECT_EQ(Line(whole, QStringLiteral("消費税及び地方消費税の合計税額")),
              u"消費税及び地方消費税の合計税額,80000");
    EXPECT_TRUE(whole.err.contains(u"より前に始まっています")) << whole.err.toStdString();

    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(settingsFile.readAll(), before);
}

// The classes given per account on the command line, a returns account among them:
// goods (class 2) 8,800,000 on 40, repairs (class 5) 3,300,000 on 41, a discount of
// 1,100,000 on repairs booked to 49. Class 5 nets 3,000,000 - 1,000,000 =
// 2,000,000 of the 10,000,000, so class 2 has 80 %: the 75 % rule gives the basis
// 858,000 - 78,000 = 780,000 × 80 % = 624,000. Without 49=5 the return lowers
// class 2 to 70 % and only 553,800 is deducted.
TEST_F(CliTaxReturn, ClassesOfAccountsAreGivenAsOptions) {
    Books books;
    books.journal = test::JournalOf({
        test::Row(QStringLiteral("2026/03/01"), QStringLiteral("8800000"), 0, 40,
                  QStringLiteral("物販"), QStringLiteral("課売10")),
        test::Row(QStringLiteral("2026/03/02"), QStringLiteral("3300000"), 0, 41,
                  QStringLiteral("修理"), QStringLiteral("課売10")),
        test::Row(QStringLiteral("2026/03/20"), QStringLiteral("1100000"), 49, 0,
                  QStringLiteral("修理値引"), QStringLiteral("返売10")),
    });
    ASSERT_TRUE(WriteAccountingFile(file, books).ok);
    const QStringList common = {"tax-return", file,   "--class-of", "40=2",
                                "--class-of", "41=5", "--method",   "simplified"};
    const test::ProgramRun classed = test::RunCli(common + QStringList{"--class-of", "49=5"});
    EXPECT_EQ(classed.exitCode, 0) << classed.err.toStdString();
    EXPECT_EQ(Line(classed, QStringLiteral("控除対象仕入税額")), u"控除対象仕入税額,624000");
    EXPECT_FALSE(QFile::exists(TaxReturnSettingsPathBeside(file)));

    // 49 left to the default class, here class 2 by --class.
    const test::ProgramRun unclassed = test::RunCli(common + QStringList{"--class", "2"});
    EXPECT_EQ(Line(unclassed, QStringLiteral("控除対象仕入税額")), u"控除対象仕入税額,553800");
    EXPECT_TRUE(unclassed.err.contains(u"修理値引")) << unclassed.err.toStdString();
}

// Books with the new codes: the tax command still prints the twelve figures.
TEST_F(CliTaxReturn, TaxCommandKeepsItsTwelveFigures) {
    const test::ProgramRun run = test::RunCli({"tax", file});
    EXPECT_EQ(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[5], u"1,課税仕入の金額,10%,2200000");
}

// An individual's books whose rows run from March to August: without --from/--to
// the calendar year 2026 is computed, a whole year, so nothing is converted. The
// sales of 286,000,000 incl. tax (260,000,000 net) against 5,000,000 non-taxable
// (98.11 %) stay under 500 million: the purchase tax of 110,000,000 × 7.8/110 =
// 7,800,000 is deducted in full. Over the span of the rows (six months) it would
// have been 520,000,000 a year and the deduction proportional.
TEST_F(CliTaxReturn, IndividualsBooksAreComputedForTheCalendarYear) {
    Books books;
    books.businessType = kIndividual;
    books.journal = test::JournalOf({
        test::Row(QStringLiteral("2026/03/01"), QStringLiteral("286000000"), 0, 40,
                  QStringLiteral("売上"), QStringLiteral("課売10")),
        test::Row(QStringLiteral("2026/05/01"), QStringLiteral("5000000"), 0, 46,
                  QStringLiteral("受取利息"), QStringLiteral("非売")),
        test::Row(QStringLiteral("2026/08/31"), QStringLiteral("110000000"), 51, 0,
                  QStringLiteral("仕入"), QStringLiteral("課仕10")),
    });
    const QString individual = dir.filePath(QStringLiteral("個人2026"));
    ASSERT_TRUE(WriteAccountingFile(individual, books).ok);

    const test::ProgramRun run = test::RunCli({"tax-return", individual});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Line(run, QStringLiteral("控除対象仕入税額")), u"控除対象仕入税額,7800000");
    EXPECT_TRUE(Line(run, QStringLiteral("課税売上高（年換算）")).isEmpty());
    EXPECT_TRUE(Line(run, QStringLiteral("課税期間の月数")).isEmpty());
    EXPECT_FALSE(run.err.contains(u"5億円"));

    // A period kept for the books is used in its place: here the six months of the
    // rows, converted to a year, over 500 million.
    TaxReturnSettings kept;
    kept.periodFrom = QDate(2026, 3, 1);
    kept.periodTo = QDate(2026, 8, 31);
    ASSERT_TRUE(WriteTaxReturnSettings(TaxReturnSettingsPathBeside(individual), kept).ok);
    const test::ProgramRun short_ = test::RunCli({"tax-return", individual});
    EXPECT_EQ(Line(short_, QStringLiteral("課税期間の月数")), u"課税期間の月数,6");
    EXPECT_EQ(Line(short_, QStringLiteral("課税売上高（年換算）")),
              u"課税売上高（年換算）,520000000");
    EXPECT_TRUE(short_.err.contains(u"5億円")) << short_.err.toStdString();
}

// Rows of recovered bad debts leave the twelve figures of the tax command as
// they were and reach the return.
TEST_F(CliTaxReturn, RecoveriesLeaveTheTaxCommandsTwelveFigures) {
    Books books;
    books.journal = test::JournalOf(test::WorkedExampleRows());
    books.journal.Append(test::Row(QStringLiteral("2026/06/01"), QStringLiteral("220000"), 0, 48,
                                   QStringLiteral("貸倒回収"), QStringLiteral("回収10")));
    ASSERT_TRUE(WriteAccountingFile(file, books).ok);
    const test::ProgramRun tax = test::RunCli({"tax", file});
    EXPECT_EQ(tax.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(tax.out).split(u'\n', Qt::SkipEmptyParts).size(), 13);
    // 220,000 × 7.8/110 = 15,600 owed again.
    const test::ProgramRun sheet = test::RunCli({"tax-return", file});
    EXPECT_EQ(Line(sheet, QStringLiteral("貸倒回収に係る消費税額")),
              u"貸倒回収に係る消費税額,15600");
}
