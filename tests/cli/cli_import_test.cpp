// tovmira-cli import: the books with the imported rows written to another file,
// byte for byte as the application saves them after the same import.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "books/account_lists.h"
#include "import/import_file.h"
#include "import/import_fixture.h"
#include "import/import_settings.h"
#include "import/row_insertion.h"
#include "import/statement_samples.h"
#include "output/csv_records.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "support/program_environment.h"
#include "support/program_run.h"
#include "support/test_support.h"

using namespace tovmira;
using namespace tovmira::import_test;

namespace {

Books ReadBooks(const QString& path) {
    Books books;
    ReadOptions options;
    options.chartFolder = test::BinDir();
    EXPECT_TRUE(ReadAccountingFile(path, books, options).ok);
    RebuildAccountItems(books.chart, books.businessType);
    return books;
}

class CliImport : public ::testing::Test {
protected:
    void SetUp() override {
        ImportSettings settings;
        settings.layouts = {SignedBankLayout(), TwoColumnBankLayout(), CardLayout()};
        settings.rules = SampleRules();
        ASSERT_TRUE(WriteImportSettings(
                        ImportSettingsPath(QDir(config.path()).filePath(QStringLiteral("tovmira"))),
                        settings)
                        .ok);
    }
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }
    QString WriteBooks(const QString& name, const Books& books) const {
        EXPECT_TRUE(WriteAccountingFile(Path(name), books).ok);
        return Path(name);
    }
    test::ProgramRun Import(const QStringList& arguments) const {
        return test::RunCli(QStringList{QStringLiteral("import")} + arguments,
                            test::WithEnvironment(environment));
    }
    // What the application saves after importing these rows into the books.
    static QByteArray SavedWith(Books books, const QList<QString>& rows) {
        InsertRowsByDate(books.journal, rows);
        return AccountingFileBytes(books);
    }

    QTemporaryDir dir, home, config, runtime;
    QProcessEnvironment environment =
        test::ProgramEnvironment(home.path(), config.path(), runtime.path());
};

}  // namespace

TEST_F(CliImport, JournalCsvOfAYearIntoEmptyBooksGivesTheYearsFile) {
    const Books year = ReadBooks(test::FixturePath(QStringLiteral("year_2025.dat")));
    QByteArray csv = EncodeCp932(csv::JournalHeader()) + "\r\n";
    for (const QString& row : year.journal.Rows())
        csv += EncodeCp932(csv::JournalRecord(row)) + "\r\n";
    Books empty = year;
    empty.journal.Clear();
    const QString books = WriteBooks(QStringLiteral("empty"), empty);
    const QString out = Path(QStringLiteral("out"));

    const test::ProgramRun run =
        Import({books, Write(QStringLiteral("year.csv"), csv), u"--out"_qs, out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(test::ReadBytes(out), AccountingFileBytes(year));
}

// Each of the three statements through its remembered layout and the rules: the
// lines refused are named on stderr; without --skip-bad nothing is written and
// the exit status is 1, with it the good lines are written.
TEST_F(CliImport, StatementsInTheirLayoutsWithTheRules) {
    const QString books = WriteBooks(QStringLiteral("books"), BooksWith(PastRows()));
    const QByteArray before = test::ReadBytes(books);
    Books read = ReadBooks(books);
    const QStringList items = RebuildAccountItems(read.chart, read.businessType).items;
    const struct {
        StatementLayout layout;
        QByteArray statement;
        QStringList refused;
    } cases[] = {
        {SignedBankLayout(),
         SignedBankStatement(),
         {QStringLiteral("4行目: 相手科目を選んでください"),
          QStringLiteral("5行目: 無効な日付です！")}},
        {TwoColumnBankLayout(), TwoColumnBankStatement(), {}},
        {CardLayout(), CardStatement(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout.name.toStdString());
        const QString csv = Write(QStringLiteral("statement.csv"), c.statement);
        const QString out = Path(QStringLiteral("out"));
        QFile::remove(out);
        ImportJob job(c.statement, ImportBooksOf(read, items, QDate::currentDate()), c.layout,
                      SampleRules());
        job.Run();

        const QStringList arguments{books, csv, u"--out"_qs, out, u"--layout"_qs, c.layout.name};
        if (!c.refused.isEmpty()) {
            const test::ProgramRun strict = Import(arguments);
            EXPECT_EQ(strict.exitCode, 1);
            for (const QString& line : c.refused)
                EXPECT_TRUE(strict.err.contains(csv + u':' + line)) << strict.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
        }
        const test::ProgramRun run = Import(arguments + QStringList{u"--skip-bad"_qs});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(test::ReadBytes(out), SavedWith(read, job.Rows(false)));
        EXPECT_EQ(test::ReadBytes(books), before);
    }
}

// Lines equal to rows of the books are left out and named, unless included.
TEST_F(CliImport, DuplicatesAreLeftOutUnlessIncluded) {
    const QString books = WriteBooks(QStringLiteral("books"), BooksWith(PastRows()));
    const Books past = ReadBooks(books);
    QByteArray csv;
    for (const QString& row : past.journal.Rows())
        csv += EncodeCp932(csv::JournalRecord(row)) + "\r\n";
    const QString file = Write(QStringLiteral("same.csv"), csv);
    const QString out = Path(QStringLiteral("out"));

    const test::ProgramRun run = Import({books, file, u"--out"_qs, out});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(file + QStringLiteral(":1行目: 仕訳帳に同じ行があります（重複）")))
        << run.err.toStdString();
    EXPECT_EQ(test::ReadBytes(out), AccountingFileBytes(past));

    EXPECT_EQ(Import({books, file, u"--out"_qs, out, u"--include-duplicates"_qs}).exitCode, 0);
    EXPECT_EQ(test::ReadBytes(out), SavedWith(past, past.journal.Rows()));
}

// The books are never the output: not by their name, not through a link.
TEST_F(CliImport, RefusesToWriteOverTheBooks) {
    const QString books = WriteBooks(QStringLiteral("books"), BooksWith(PastRows()));
    const QByteArray before = test::ReadBytes(books);
    const QString csv =
        Write(QStringLiteral("x.csv"),
              EncodeCp932(csv::JournalRecord(test::Row(u"2026/05/01"_qs, u"9"_qs, 0, 40))));
    const QString link = Path(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(books, link));
    const QString hard = Path(QStringLiteral("hard"));
    ASSERT_EQ(::link(QFile::encodeName(books).constData(), QFile::encodeName(hard).constData()), 0);
    for (const QString& out : {books, link, hard, QDir(dir.path()).filePath(u"./books"_qs)}) {
        SCOPED_TRACE(out.toStdString());
        const test::ProgramRun run = Import({books, csv, u"--out"_qs, out});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(u"is the books file"_qs)) << run.err.toStdString();
        EXPECT_EQ(test::ReadBytes(books), before);
    }
}

TEST_F(CliImport, UnknownLayoutIsAUsageError) {
    const QString books = WriteBooks(QStringLiteral("books"), BooksWith());
    const test::ProgramRun run =
        Import({books, books, u"--out"_qs, Path(u"out"_qs), u"--layout"_qs, u"ない"_qs});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(u"no layout named ない"_qs)) << run.err.toStdString();
}
