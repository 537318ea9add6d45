// Importing the journal CSV that the export writes: every line becomes a row as
// posting builds one, or is refused with its number and reason.
#include <gtest/gtest.h>

#include "import/import_fixture.h"
#include "import/row_insertion.h"
#include "output/csv_records.h"
#include "storage/accounting_file.h"
#include "support/test_support.h"
#include "views/row_builder.h"

using namespace tovmira;
using namespace tovmira::import_test;

namespace {

const QString kHeader = QStringLiteral("日付,借方金額,借方科目,摘要,貸方科目,貸方金額");

ImportJob JournalJob(Books& books, const QByteArray& bytes) {
    ImportJob job(bytes, ImportBooksFor(books));
    job.Run();
    return job;
}

}  // namespace

// A year of entries written by the export and read back into empty books of the
// same chart gives the same journal, row for row, whatever the encoding the
// spreadsheet saved it in.
TEST(JournalImport, ExportedYearComesBackRowForRowInEveryEncoding) {
    Books year;
    ReadOptions options;
    options.chartFolder = test::BinDir();
    ASSERT_TRUE(
        ReadAccountingFile(test::FixturePath(QStringLiteral("year_2025.dat")), year, options).ok);
    ASSERT_GT(year.journal.Count(), 1000);
    QStringList csv{csv::JournalHeader()};
    for (const QString& row : year.journal.Rows()) csv << csv::JournalRecord(row);

    const struct {
        const char* name;
        QByteArray bytes;
        TextEncoding read;
    } files[] = {
        {"CP932", Cp932Lines(csv), TextEncoding::Cp932},
        {"UTF-8", Utf8Lines(csv), TextEncoding::Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + Utf8Lines(csv), TextEncoding::Utf8},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        Books empty = year;
        empty.journal.Clear();
        const ImportJob job = JournalJob(empty, file.bytes);
        EXPECT_EQ(job.encoding(), file.read);
        const ImportJob::Counts counts = job.Count();
        EXPECT_EQ(counts.ready, year.journal.Count());
        EXPECT_EQ(counts.refused + counts.duplicates + counts.incomplete, 0);
        InsertRowsByDate(empty.journal, job.Rows(false));
        EXPECT_EQ(empty.journal.Rows(), year.journal.Rows());
    }
}

// Each reason a line is refused for, with the line's number; the good lines of the
// same file are still taken.
TEST(JournalImport, RefusesEachBadLineWithItsNumberAndReason) {
    const QString good = QStringLiteral("2026/04/05,500,00現金,売上,40売上高１,500,");
    const struct {
        const char* name;
        QByteArray line;
        QString reason;
    } cases[] = {
        {"bad date", EncodeCp932(u"2026/02/30,500,00現金,売上,40売上高１,500,"),
         QStringLiteral("無効な日付です！")},
        {"date without its year", EncodeCp932(u"4/5,500,00現金,売上,40売上高１,500,"),
         QStringLiteral("無効な日付です！")},
        {"unknown account", EncodeCp932(u"2026/04/05,500,00現金,売上,40売上高９,500,"),
         QStringLiteral("勘定科目「40売上高９」がありません")},
        {"amount too long",
         EncodeCp932(u"2026/04/05,12345678901,00現金,売上,40売上高１,12345678901,"),
         QStringLiteral("金額が長すぎます（10桁まで）")},
        {"zero amount", EncodeCp932(u"2026/04/05,0,00現金,売上,40売上高１,0,"),
         QStringLiteral("金額が ０ です！")},
        {"same accounts", EncodeCp932(u"2026/04/05,500,00現金,売上,00現金,500,"),
         QStringLiteral("借方科目と貸方科目が同じです！")},
        {"comma in a quoted field",
         EncodeCp932(u"2026/04/05,\"1,500\",00現金,売上,40売上高１,1500,"),
         QStringLiteral("2項目目が引用符で囲まれたカンマを含んでいます")},
        {"quote left open", EncodeCp932(u"2026/04/05,500,00現金,\"売上,40売上高１,500,"),
         QStringLiteral("引用符（\"）の対応が正しくありません")},
        {"short line", EncodeCp932(u"2026/04/05,500,00現金"),
         QStringLiteral("項目が足りません（3項目、6項目必要）")},
        {"too many fields", EncodeCp932(u"2026/04/05,500,00現金,売,上,40売上高１,500,"),
         QStringLiteral("項目が多すぎます（8項目、7項目まで）")},
        {"amounts differ", EncodeCp932(u"2026/04/05,500,00現金,売上,40売上高１,600,"),
         QStringLiteral("借方金額と貸方金額が違います")},
        {"unknown tax category", EncodeCp932(u"2026/04/05,500,00現金,売上,40売上高１,500,課売99"),
         QStringLiteral("消費税区分「課売99」がありません")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Books books = BooksWith();
        const QByteArray bytes = Cp932Lines({kHeader, good}) + c.line + "\r\n" + Cp932Lines({good});
        const ImportJob job = JournalJob(books, bytes);
        ASSERT_EQ(job.Lines().size(), 3);
        const ImportLine* bad = LineNumbered(job, 3);
        ASSERT_NE(bad, nullptr);
        EXPECT_EQ(bad->status, LineStatus::Refused);
        EXPECT_EQ(bad->reason, c.reason);
        EXPECT_EQ(DescribeLine(*bad), QStringLiteral("3行目: ") + c.reason);
        EXPECT_EQ(job.Rows(false).size(), 2);
    }
}

// A line is built as posting builds a row: the description widened, its commas
// made "、" and cut to fifteen characters, the amount's full-width digits narrowed,
// the tax category from its code; an account may be named by its number alone.
TEST(JournalImport, BuildsTheRowAsPostingDoes) {
    Books books = BooksWith();
    const ImportJob job = JournalJob(
        books,
        Cp932Lines({QStringLiteral("2026-4-5,１５００,00,\"abc，def\",40売上高１,1500,課売10"),
                    QStringLiteral("R8.4.6,20,00現金,一二三四五六七八九十一二三四五六七,"
                                   "40売上高１,20,外")}));
    ASSERT_EQ(job.Count().ready, 2);
    EXPECT_EQ(job.Lines()[0].row,
              test::Row(u"2026/04/05"_qs, u"1500"_qs, 0, 40, u"ａｂｃ、ｄｅｆ"_qs, u"課売10"_qs));
    EXPECT_EQ(job.Lines()[1].row,
              test::Row(u"2026/04/06"_qs, u"20"_qs, 0, 40, u"一二三四五六七八九十一二三四五"_qs));
}

// A line equal to a row already in the journal is a probable duplicate: left out
// unless the user includes it.
TEST(JournalImport, FlagsLinesEqualToRowsInTheJournal) {
    const QString row = test::Row(u"2026/04/05"_qs, u"500"_qs, 0, 40, u"売上"_qs);
    Books books = BooksWith({row});
    const ImportJob job = JournalJob(
        books, Cp932Lines({csv::JournalRecord(row),
                           csv::JournalRecord(test::Row(u"2026/04/06"_qs, u"500"_qs, 0, 40))}));
    EXPECT_EQ(job.Lines()[0].status, LineStatus::Duplicate);
    EXPECT_EQ(job.Lines()[1].status, LineStatus::Ready);
    EXPECT_EQ(job.Rows(false).size(), 1);
    EXPECT_EQ(job.Rows(true).size(), 2);
}

// An account is named by its item, its number, its number with the start of its
// name (the blanks and the tax mark of the item need not be typed), or a name only
// one account has; anything else names none, never a wrong account.
TEST(JournalImport, AccountsAreFoundByItemNumberOrName) {
    Books books = BooksWith();
    const RowChecker checker(ImportBooksFor(books));
    const struct {
        const char* text;
        int slot;  // -1: none
    } cases[] = {
        {"00現金", 0},  {"0", 0},          {"00", 0},      {"６０", 60},   {"60給料手当", 60},
        {"60給料", 60}, {"現金", 0},       {"りーす", 67}, {"60現金", -1}, {"600", -1},
        {"99", -1},     {"1普通預金", -1}, {"売上高", -1}, {"x", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<qsizetype> item = checker.Account(QString::fromUtf8(c.text));
        if (c.slot < 0) {
            EXPECT_FALSE(item.has_value());
            continue;
        }
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(checker.books().items[*item].left(2).toInt(), c.slot);
    }
}
