// The encoding of an imported file is taken from what its bytes show; a file that
// is not throughout in one encoding is refused with its first bad line, never read
// as other characters, unless the user chooses the encoding.
#include <gtest/gtest.h>

#include "import/import_fixture.h"

using namespace tovmira;
using namespace tovmira::import_test;

namespace {

QStringList JournalLines() {
    QStringList lines{QStringLiteral("日付,借方金額,借方科目,摘要,貸方科目,貸方金額")};
    for (int day = 1; day <= 9; ++day)
        lines << QStringLiteral("2026/04/0%1,%2,62水道光熱費,電気代,00現金,%2,")
                     .arg(day)
                     .arg(1000 + day);
    return lines;
}

// The bytes with `inserted` put in before the text `before` of line `line`
// (counting from 1).
QByteArray Spoilt(QByteArray bytes, int line, const QByteArray& before,
                  const QByteArray& inserted) {
    qsizetype start = 0;
    for (int n = 1; n < line; ++n) start = bytes.indexOf('\n', start) + 1;
    bytes.insert(bytes.indexOf(before, start), inserted);
    return bytes;
}

}  // namespace

TEST(ImportEncoding, TheBytesDecideAndAFileInNeitherIsRefusedWhole) {
    const QByteArray utf8 = Utf8Lines(JournalLines());
    const QByteArray cp932 = Cp932Lines(JournalLines());
    const struct {
        const char* name;
        QByteArray bytes;
        TextEncoding chosen;
        TextEncoding read;
        qsizetype ready;      // lines taken
        const char* problem;  // the file's problem, when it is refused whole
        qsizetype refusedLine;
        const char* reason;
    } cases[] = {
        {"UTF-8", utf8, TextEncoding::Automatic, TextEncoding::Utf8, 9, nullptr, 0, nullptr},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, TextEncoding::Automatic, TextEncoding::Utf8,
         9, nullptr, 0, nullptr},
        {"CP932", cp932, TextEncoding::Automatic, TextEncoding::Cp932, 9, nullptr, 0, nullptr},
        {"UTF-8 with one stray byte", Spoilt(utf8, 5, "電気代", "\x81"), TextEncoding::Automatic,
         TextEncoding::Utf8, 0,
         "UTF-8 のファイルに UTF-8 として読めないバイト列があります（5行目）", 0, nullptr},
        {"CP932 with a pair that is none", Spoilt(cp932, 3, EncodeCp932(u"電気代"), "\x81\x20"),
         TextEncoding::Automatic, TextEncoding::Cp932, 0,
         "UTF-8 としても CP932 としても読めないファイルです（UTF-8 では 1行目、CP932 では "
         "3行目から読めません）",
         0, nullptr},
        {"UTF-8 with one stray byte, read as UTF-8", Spoilt(utf8, 5, "電気代", "\x81"),
         TextEncoding::Utf8, TextEncoding::Utf8, 8, nullptr, 5,
         "UTF-8 として読めないバイト列があります"},
        {"CP932 with a pair that is none, read as CP932",
         Spoilt(cp932, 3, EncodeCp932(u"電気代"), "\x81\x20"), TextEncoding::Cp932,
         TextEncoding::Cp932, 8, nullptr, 3, "CP932 として読めないバイト列があります"},
        {"a UTF-8 mark on CP932", "\xEF\xBB\xBF" + cp932, TextEncoding::Automatic,
         TextEncoding::Utf8, 0, nullptr, 1, "UTF-8 として読めないバイト列があります"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Books books = BooksWith();
        ImportJob job(c.bytes, ImportBooksFor(books), c.chosen);
        job.Run();
        EXPECT_EQ(job.encoding(), c.read);
        EXPECT_EQ(job.FileProblem(), c.problem ? QString::fromUtf8(c.problem) : QString());
        EXPECT_EQ(job.Count().ready, c.ready);
        if (c.problem) {
            EXPECT_TRUE(job.Lines().isEmpty());
        }
        if (c.refusedLine > 0) {
            const ImportLine* bad = LineNumbered(job, c.refusedLine);
            ASSERT_NE(bad, nullptr);
            EXPECT_EQ(bad->status, LineStatus::Refused);
            EXPECT_EQ(bad->reason, QString::fromUtf8(c.reason));
        }
        // Nothing is ever taken as other characters than the file's.
        for (const ImportLine& line : job.Lines()) {
            if (line.status == LineStatus::Ready) {
                EXPECT_TRUE(line.row.contains(u"電気代"));
            }
        }
    }
}

// The preview reads the file again in the encoding the user chooses.
TEST(ImportEncoding, ChosenEncodingReadsTheFileAgain) {
    Books books = BooksWith();
    ImportJob job(Spoilt(Utf8Lines(JournalLines()), 5, "電気代", "\x81"), ImportBooksFor(books));
    job.Run();
    ASSERT_FALSE(job.FileProblem().isEmpty());
    job.ReadAgain(TextEncoding::Utf8);
    job.Run();
    EXPECT_TRUE(job.FileProblem().isEmpty());
    EXPECT_EQ(job.Count().ready, 8);
    EXPECT_EQ(job.Count().refused, 1);
    EXPECT_EQ(LineNumbered(job, 5)->status, LineStatus::Refused);
    job.ReadAgain(TextEncoding::Automatic);
    job.Run();
    EXPECT_FALSE(job.FileProblem().isEmpty());
    EXPECT_TRUE(job.Lines().isEmpty());
}

// A statement's layout names its encoding; without one, the same evidence decides.
TEST(ImportEncoding, StatementLayoutChoosesOrTheBytesDecide) {
    StatementLayout layout;
    layout.name = QStringLiteral("x");
    layout.account = QStringLiteral("01");
    layout.amountColumn = 3;
    const QByteArray utf8 = Utf8Lines({QStringLiteral("2026/04/01,電気代,-500")});
    for (const TextEncoding encoding : {TextEncoding::Automatic, TextEncoding::Cp932}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        layout.encoding = encoding;
        Books books = BooksWith();
        ImportJob job(Spoilt(utf8, 1, "電気代", "\x81\x20"), ImportBooksFor(books), layout, {});
        job.Run();
        if (encoding == TextEncoding::Automatic) {
            EXPECT_FALSE(job.FileProblem().isEmpty());
            EXPECT_TRUE(job.Lines().isEmpty());
        } else {
            EXPECT_TRUE(job.FileProblem().isEmpty());
            ASSERT_EQ(job.Lines().size(), 1);
            EXPECT_EQ(job.Lines()[0].status, LineStatus::Refused);
        }
    }
}
