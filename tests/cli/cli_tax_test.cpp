#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "books/journal_row.h"
#include "storage/accounting_file_writer.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CliRun RunCli(const QStringList& arguments) {
    QProcess process;
    process.start(test::BinDir() + QStringLiteral("/tovmira-cli"), arguments);
    CliRun run;
    if (!process.waitForFinished(60000)) return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString Row(QDate date, const char* amount, int debit, int credit, const QString& code) {
    const AccountChart chart = AccountChart::BuiltIn();
    return journal_row::Build(
        {date, QString::fromLatin1(amount), AccountItemText(debit, chart.accounts[debit].name),
         QStringLiteral("テスト"), AccountItemText(credit, chart.accounts[credit].name), code});
}

QString Expected(const QStringList& totals) {
    const QStringList names = {"2,課税売上高,10%,",
                               "12,課税売上高,8%,",
                               "6,売上対価の返還等の金額,10%,",
                               "16,売上対価の返還等の金額,8%,",
                               "1,課税仕入の金額,10%,",
                               "11,課税仕入の金額,8%,",
                               "5,仕入対価の返還等の金額,10%,",
                               "15,仕入対価の返還等の金額,8%,",
                               "7,貸倒処理した金額,10%,",
                               "17,貸倒処理した金額,8%,",
                               "3,非課税売上高,,",
                               "4,免税売上高,,"};
    QString text = QStringLiteral("番号,名称,税率,金額\n");
    for (int i = 0; i < 12; ++i) text += names[i] + totals[i] + u'\n';
    return text;
}

}  // namespace

TEST(CliTax, PrintsTheTwelveFiguresUpToThePeriodEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Books books;
    books.journal.Append(Row(QDate(2024, 4, 1), "11000", 0, 40, QStringLiteral("課売10")));
    books.journal.Append(Row(QDate(2024, 4, 2), "540.5", 72, 0, QStringLiteral("課仕 8")));
    books.journal.Append(Row(QDate(2024, 4, 2), "-40", 72, 0, QStringLiteral("課仕")));
    books.journal.Append(Row(QDate(2024, 4, 3), "300", 0, 46, QStringLiteral("非売")));
    books.journal.Append(Row(QDate(2024, 5, 10), "2200", 40, 0, QStringLiteral("返売10")));
    const QString file = dir.filePath(QStringLiteral("books.dat"));
    ASSERT_TRUE(WriteAccountingFile(file, books).ok);
    const QString empty = dir.filePath(QStringLiteral("empty.dat"));
    ASSERT_TRUE(WriteAccountingFile(empty, Books()).ok);

    struct Case {
        QStringList arguments;
        QStringList totals;
    };
    const Case cases[] = {
        // Without --to the period ends with the last row's date.
        {{"tax", file}, {"11000", "0", "2200", "0", "0", "500.5", "0", "0", "0", "0", "300", "0"}},
        {{"tax", file, "--to", "2024/04/02"},
         {"11000", "0", "0", "0", "0", "500.5", "0", "0", "0", "0", "0", "0"}},
        {{"tax", empty}, QStringList(12, QStringLiteral("0"))},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, Expected(c.totals)) << c.arguments.join(u' ').toStdString();
    }
}
