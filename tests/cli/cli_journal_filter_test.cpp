#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "output/csv_records.h"
#include "storage/accounting_file_writer.h"
#include "support/program_run.h"

using namespace tovmira;

namespace {

QString Row(QDate date, const char* amount, int debit, const char16_t* description, int credit) {
    const AccountChart chart = AccountChart::BuiltIn();
    return journal_row::Build({date,
                               QString::fromLatin1(amount),
                               AccountItemText(debit, chart.accounts[debit].name),
                               QString::fromUtf16(description),
                               AccountItemText(credit, chart.accounts[credit].name),
                               {}});
}

}  // namespace

TEST(CliJournalFilter, PrintsOnlyTheRowsThatPassEveryFilterGiven) {
    QList<QString> rows = {
        Row(QDate(2024, 4, 5), "500", 0, u"売上", 40),
        Row(QDate(2024, 4, 6), "-12.5", 61, u"家賃 4月", 1),
        Row(QDate(2024, 5, 1), "1200", 61, u"コーヒー代", 0),
        Row(QDate(2024, 5, 2), "700", 0, u"日付不明", 40),
        Row(QDate(2024, 5, 20), "80", 0, u"戻し", 61),
    };
    // A damaged file can hold a row whose date is not a date.
    rows[3].replace(0, 10, QStringLiteral("2024/02/30"));
    Books books;
    for (const QString& row : rows) books.journal.Append(row);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("会社A2024"));
    ASSERT_TRUE(WriteAccountingFile(path, books).ok);

    const struct {
        QStringList options;
        QList<int> rows;  // the rows printed; empty with exit status 2 for refused options
        int exitCode = 0;
    } cases[] = {
        {{}, {0, 1, 2, 3, 4}},
        {{"--from", "2024/4/6"}, {1, 2, 4}},
        {{"--to", "2024/04/06"}, {0, 1}},
        {{"--from", "2024/4/6", "--to", "2024/5/1"}, {1, 2}},
        {{"--from", "2024/5/20", "--to", "2024/5/20"}, {4}},
        {{"--min", "500"}, {0, 2, 3}},
        {{"--max", "80"}, {1, 4}},
        {{"--min", "80", "--max", "500"}, {0, 4}},
        {{"--min", "-12.5", "--max", "-12.5"}, {1}},
        {{"--min", "1,000"}, {2}},
        {{"--account", "61"}, {1, 2, 4}},
        {{"--account", "0"}, {0, 2, 3, 4}},
        {{"--account", "40"}, {0, 3}},
        {{"--text", "月"}, {1}},
        {{"--text", "ｺｰﾋｰ"}, {2}},
        {{"--text", "こーひー"}, {2}},
        {{"--text", "存在しない"}, {}},
        {{"--account", "0", "--min", "100", "--from", "2024/5/1"}, {2}},
        {{"--account", "0", "--text", "売上", "--to", "2024/4/30"}, {0}},
        {{"--from", "2024/2/30"}, {}, 2},
        {{"--min", "abc"}, {}, 2},
        {{"--account", "87"}, {}, 2},
        {{"--text"}, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const test::ProgramRun run = test::RunCli(QStringList{"journal", path} + c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_TRUE(run.err.startsWith(u"tovmira-cli: ")) << run.err.toStdString();
            continue;
        }
        QString expected = csv::JournalHeader() + u'\n';
        for (int row : c.rows) expected += csv::JournalRecord(rows[row]) + u'\n';
        EXPECT_EQ(QString::fromUtf8(run.out).toStdString(), expected.toStdString());
    }
}
