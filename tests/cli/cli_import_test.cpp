// tovmira-cli import: the books with the imported rows written to another file,
// byte for byte as the application saves them after the same import.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <span>

#include "books/account_lists.h"
#include "import/amount_forms.h"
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

// The table of amount forms through the tool: each refused line named with its
// reason on stderr, the others written with their whole amounts.
TEST_F(CliImport, AmountsAreWholeNumbersOrTheLineIsNamed) {
    const QString books = WriteBooks(QStringLiteral("books"), BooksWith());
    Books read = ReadBooks(books);
    const QStringList items = RebuildAccountItems(read.chart, read.businessType).items;
    const QString out = Path(QStringLiteral("out"));

    QStringList journal;
    for (const AmountForm& form : kJournalAmounts)
        journal << QStringLiteral("2026/04/05,%1,00現金,売上,40売上高１,%1,")
                       .arg(QString::fromUtf8(form.field));
    QStringList statement{QStringLiteral("日付,摘要,金額,残高")};
    for (const AmountForm& form : kStatementAmounts)
        statement << QStringLiteral("2026/04/01,ﾃﾞﾝｷﾀﾞｲ,%1,999").arg(QString::fromUtf8(form.field));
    const struct {
        const char* name;
        QByteArray bytes;
        std::span<const AmountForm> forms;
        qsizetype firstLine;
        QStringList layout;
    } files[] = {
        {"journal CSV", Cp932Lines(journal), kJournalAmounts, 1, {}},
        {"statement",
         Utf8Lines(statement),
         kStatementAmounts,
         2,
         {u"--layout"_qs, SignedBankLayout().name}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString csv = Write(QStringLiteral("amounts.csv"), file.bytes);
        const test::ProgramRun run =
            Import(QStringList{books, csv, u"--out"_qs, out, u"--skip-bad"_qs} + file.layout);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QList<QString> rows;
        for (qsizetype i = 0; i < qsizetype(file.forms.size()); ++i) {
            const AmountForm& form = file.forms[i];
            const QString named = QStringLiteral("%1:%2行目: ").arg(csv).arg(file.firstLine + i);
            if (form.amount) {
                EXPECT_FALSE(run.err.contains(named)) << form.name;
                const bool paidIn = file.layout.isEmpty() || !form.out;
                rows << (file.layout.isEmpty()
                             ? test::Row(u"2026/04/05"_qs, QString::fromUtf8(form.amount), 0, 40,
                                         u"売上"_qs)
                             : test::Row(u"2026/04/01"_qs, QString::fromUtf8(form.amount),
                                         paidIn ? 1 : 62, paidIn ? 62 : 1, u"ﾃﾞﾝｷﾀﾞｲ"_qs,
                                         u"課仕10"_qs));
            } else {
                EXPECT_TRUE(run.err.contains(named + QString::fromUtf8(form.reason)))
                    << form.name << run.err.toStdString();
            }
        }
        EXPECT_EQ(test::ReadBytes(out), SavedWith(read, rows));
    }
}

// The file being imported is never the output either.
TEST_F(CliImport, RefusesToWriteOverTheFileImported) {
    const QString books = WriteBooks(QStringLiteral("books"), BooksWith());
    const QByteArray bytes =
        EncodeCp932(csv::JournalRecord(test::Row(u"2026/05/01"_qs, u"9"_qs, 0, 40))) + "\r\n";
    const QString csv = Write(QStringLiteral("x.csv"), bytes);
    const QString link = Path(QStringLiteral("link.csv"));
    ASSERT_TRUE(QFile::link(csv, link));
    const QString hard = Path(QStringLiteral("hard.csv"));
    ASSERT_EQ(::link(QFile::encodeName(csv).constData(), QFile::encodeName(hard).constData()), 0);
    for (const QString& out : {csv, link, hard, QDir(dir.path()).filePath(u"./x.csv"_qs)}) {
        SCOPED_TRACE(out.toStdString());
        const test::ProgramRun run = Import({books, csv, u"--out"_qs, out});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(u"is the file to import"_qs)) << run.err.toStdString();
        EXPECT_EQ(test::ReadBytes(csv), bytes);
    }
}

// A settings file that cannot be read is named with the reason, not taken for one
// without the layout, and left as it is.
TEST_F(CliImport, UnreadableSettingsAreNamedWithTheReason) {
    const QString settings =
        ImportSettingsPath(QDir(config.path()).filePath(QStringLiteral("tovmira")));
    const QByteArray cp932 = EncodeCp932(u"[レイアウト]\n名前=みどり銀行\n金額の列=3\n");
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(cp932);
    file.close();
    const QString books = WriteBooks(QStringLiteral("books"), BooksWith());
    const test::ProgramRun run =
        Import({books, Write(QStringLiteral("s.csv"), SignedBankStatement()), u"--out"_qs,
                Path(u"out"_qs), u"--layout"_qs, SignedBankLayout().name});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.err.contains(settings + QStringLiteral(": UTF-8 として読めないバイト列があります")))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(u"out"_qs)));
    EXPECT_EQ(test::ReadBytes(settings), cp932);
}

// A file built to exhaust the memory (one line of 60 MB, 20 MB of short bad lines)
// ends in refusals within an address space of 1 GB, not in an abort.
TEST_F(CliImport, HugeBadFilesEndInRefusalsWithinBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer the tool reserves terabytes of shadow memory, "
                    "which an address-space limit refuses; the ordinary build runs this test";
#endif
    const QString books = WriteBooks(QStringLiteral("books"), BooksWith());
    QByteArray oneLine;
    oneLine.reserve(60 * 1024 * 1024 + 2);
    while (oneLine.size() < 60 * 1024 * 1024) oneLine += "a,";
    QByteArray shortLines;
    while (shortLines.size() < 20 * 1024 * 1024) shortLines += "a,\n";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* named;
    } files[] = {
        {"one line of 60 MB", oneLine + "\n", "1行目: 行が長すぎます（1024 KB まで）"},
        {"20 MB of short bad lines", shortLines, "1000行目: 項目が足りません（2項目、6項目必要）"},
    };
    test::RunOptions options = test::WithEnvironment(environment);
    options.prepare = [](QProcess& process) {
        process.setChildProcessModifier([] {
            const rlimit limit{1024UL * 1024 * 1024, 1024UL * 1024 * 1024};
            ::setrlimit(RLIMIT_AS, &limit);
        });
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString csv = Write(QStringLiteral("huge.csv"), file.bytes);
        const test::ProgramRun run = test::RunCli(
            {u"import"_qs, books, csv, u"--out"_qs, Path(u"out"_qs), u"--skip-bad"_qs}, options);
        EXPECT_EQ(run.exitCode, 0) << run.err.left(2000).toStdString();
        EXPECT_TRUE(run.err.contains(csv + u':' + QString::fromUtf8(file.named)))
            << run.err.left(2000).toStdString();
        EXPECT_EQ(test::ReadBytes(Path(u"out"_qs)), test::ReadBytes(books));
    }
}
