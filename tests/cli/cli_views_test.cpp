#include <gtest/gtest.h>

#include <QProcess>

#include "platform/cp932.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

CliRun Cli(const QStringList& arguments) {
    QProcess process;
    process.start(test::BinDir() + QStringLiteral("/tovmira-cli"), arguments);
    CliRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const QString kFile = test::FixturePath(QStringLiteral("views_small.dat"));

}  // namespace

TEST(CliViews, LedgerPrintsTheLedgerOfTheWholeJournal) {
    const QByteArray expected =
        "日付,相手科目,摘要,借方金額,貸方金額,残高\n"
        ",,前期より繰越,,,5000\n"
        "2024/04/01,40売上高１,売上,1000,0,6000\n"
        "2024/05/01,61地代家賃,家賃,0,300,5700\n"
        "2024/04/10,40売上高１,追加売上,200.5,0,5900.5\n";
    for (const char* slot : {"0", "00"}) {
        const CliRun run = Cli({"ledger", kFile, slot});
        EXPECT_EQ(run.exitCode, 0) << slot << run.err.toStdString();
        EXPECT_EQ(run.out, expected) << slot;
    }
}

TEST(CliViews, TrialRunsUpToTheLastRowUnlessToIsGiven) {
    struct Case {
        QStringList options;
        QStringList records;
    };
    // The last row is dated before the rent of 2024/05/01.
    const Case cases[] = {
        {{}, {"00現金,5000,1200.5,,6200.5", "61地代家賃,,,,0", "■当期純損益,,,1200.5,1200.5"}},
        {{"--to", "2024/05/01"}, {"00現金,5000,1200.5,300,5900.5", "61地代家賃,,300,,300"}},
        {{"--to", "2024/03/31"}, {"00現金,5000,,,5000", "〇前期繰越利益,100,0,0,100"}},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(QStringList{"trial", kFile} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
        EXPECT_EQ(lines.first(), QStringLiteral("勘定科目,前期繰越,借方金額,貸方金額,当期残高"));
        for (const QString& record : c.records)
            EXPECT_TRUE(lines.contains(record))
                << c.options.join(' ').toStdString() << " " << record.toStdString();
    }
}

TEST(CliViews, Cp932OutputIsTheBytesOfTheExportedFile) {
    for (const QStringList& command :
         {QStringList{"trial", kFile}, QStringList{"ledger", kFile, "61"}}) {
        const CliRun plain = Cli(command);
        const CliRun cp932 = Cli(command + QStringList{"--cp932"});
        ASSERT_EQ(cp932.exitCode, 0);
        QString text = QString::fromUtf8(plain.out);
        text.replace(u'\n', QStringLiteral("\r\n"));
        EXPECT_EQ(cp932.out, EncodeCp932(text)) << command.first().toStdString();
    }
}

TEST(CliViews, BadArgumentsAreUsageErrors) {
    const QStringList cases[] = {
        {"ledger", kFile, "87"},
        {"ledger", kFile, "005"},
        {"ledger", kFile, "x"},
        {"ledger", kFile, "-1"},
        {"ledger", kFile, ""},
        {"ledger", kFile, "１"},
        {"ledger", kFile},
        {"trial", kFile, "--to", "2024/13/01"},
        {"trial", kFile, "--to"},
        {"ledger", kFile, "0", "--to", "2024/04/01"},
        {"ledger", "/nonexistent/file", "99"},
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage"))) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(CliViews, UnreadableFileExitsWithOneAndNamesIt) {
    const QString missing = test::FixturePath(QStringLiteral("no_such_file.dat"));
    for (const QStringList& arguments :
         {QStringList{"ledger", missing, "0"}, QStringList{"trial", missing}}) {
        const CliRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.first().toStdString();
        EXPECT_TRUE(run.err.contains(missing)) << run.err.toStdString();
    }
}
