// What an import keeps of a file is bounded: a line longer than any statement's is
// refused unread, and of many refused lines only the first are kept, the others
// counted; the lines after them are read all the same.
#include <gtest/gtest.h>

#include "import/import_fixture.h"
#include "import/statement_samples.h"

using namespace tovmira;
using namespace tovmira::import_test;

namespace {

const QString kGood = QStringLiteral("2026/04/05,500,00現金,売上,40売上高１,500,");

}  // namespace

TEST(ImportLimits, OverlongLineIsRefusedAndTheRestIsRead) {
    const struct {
        const char* name;
        QByteArray line;
    } cases[] = {
        {"fields", QByteArray(kLongestImportLine + 1, ',')},
        {"one long description",
         "2026/04/05,500,00,\"" + QByteArray(3 * kLongestImportLine, 'a') + "\",40,500,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Books books = BooksWith();
        ImportJob job(Cp932Lines({kGood}) + c.line + "\n" + Cp932Lines({kGood}),
                      ImportBooksFor(books));
        job.Run();
        ASSERT_EQ(job.Lines().size(), 3);
        EXPECT_EQ(DescribeLine(job.Lines()[1]),
                  QStringLiteral("2行目: 行が長すぎます（1024 KB まで）"));
        EXPECT_EQ(job.Lines()[1].entry, ImportEntry{});
        EXPECT_EQ(job.Count().ready, 2);
    }
    // Just at the limit a line is read (and refused for what it holds).
    Books books = BooksWith();
    ImportJob job(QByteArray(kLongestImportLine, 'x'), ImportBooksFor(books));
    job.Run();
    ASSERT_EQ(job.Lines().size(), 1);
    EXPECT_EQ(job.Lines()[0].reason, QStringLiteral("項目が足りません（1項目、6項目必要）"));
}

TEST(ImportLimits, RefusalsBeyondTheFirstThousandAreCountedNotKept) {
    QByteArray bytes;
    const qsizetype bad = ImportJob::kKeptRefusals + 2500;
    for (qsizetype i = 0; i < bad; ++i) bytes += "x\n";
    bytes += Cp932Lines({kGood, kGood});
    Books books = BooksWith();
    ImportJob job(bytes, ImportBooksFor(books));
    job.Run();
    EXPECT_EQ(job.Lines().size(), ImportJob::kKeptRefusals + 2);
    EXPECT_EQ(job.RefusalsNotKept(), 2500);
    EXPECT_EQ(job.Count().refused, bad);
    EXPECT_EQ(job.Count().ready, 2);
    EXPECT_EQ(job.Lines().back().number, bad + 2);
}

// A control character goes into no row: the entry panel cannot type one, and in
// the data file it would turn up in every listing and export.
TEST(ImportLimits, ControlCharactersInADescriptionAreRefused) {
    const struct {
        const char* name;
        QByteArray description;
        const char* code;
    } cases[] = {
        {"NUL", QByteArray("a\0b", 3), "0000"},
        {"TAB", "a\tb", "0009"},
        {"ESC", "a\x1B[31mb", "001B"},
        {"end of file mark", "ab\x1A", "001A"},
        {"DEL", "a\x7F", "007F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString reason = QStringLiteral("摘要に制御文字（U+%1）があります").arg(c.code);
        Books books = BooksWith();
        ImportJob journal("2026/04/05,500,00,\"" + c.description + "\",40,500,\n",
                          ImportBooksFor(books));
        journal.Run();
        ASSERT_EQ(journal.Lines().size(), 1);
        EXPECT_EQ(journal.Lines()[0].reason, reason);

        ImportJob statement("2026/04/01," + c.description + ",-500\n", ImportBooksFor(books),
                            [] {
                                StatementLayout layout = SignedBankLayout();
                                layout.headerLines = 0;
                                return layout;
                            }(),
                            {{QStringLiteral("a"), QStringLiteral("62"), {}}});
        statement.Run();
        ASSERT_EQ(statement.Lines().size(), 1);
        EXPECT_EQ(statement.Lines()[0].reason, reason);
    }
}
