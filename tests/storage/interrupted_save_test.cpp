#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <functional>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "storage/accounting_file_writer.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

Books BooksWithRows(int rows, const QString& description) {
    Books books;
    books.journal.Reserve(rows);
    for (int i = 0; i < rows; ++i)
        books.journal.Append(journal_row::Build({QDate(2024, 4, 1).addDays(i / 1000),
                                                 QString::number(i + 1),
                                                 AccountItemText(0, u"現金"),
                                                 description,
                                                 AccountItemText(40, u"売上高１"),
                                                 {}}));
    return books;
}

}  // namespace

// A save killed part-way leaves the file on disk whole: the old one or the new one.
TEST(InterruptedSave, KillingTheWritingProcessLeavesTheOldOrTheNewFileWhole) {
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath(QStringLiteral("source"));
    const QString target = QDir(dir.path()).filePath(QStringLiteral("target"));
    ASSERT_TRUE(WriteAccountingFile(source, BooksWithRows(300000, QStringLiteral("新しい"))).ok);
    ASSERT_TRUE(WriteAccountingFile(target, BooksWithRows(10, QStringLiteral("古い"))).ok);
    const QByteArray oldBytes = test::ReadBytes(target);
    const QByteArray newBytes = test::ReadBytes(source);

    // Kill the writer at a spread of moments: before, during and after its write.
    for (int delayMs : {0, 20, 60, 150, 400}) {
        QProcess writer;
        writer.start(QDir(test::BinDir()).filePath(QStringLiteral("tovmira-cli")),
                     {QStringLiteral("upgrade"), source, target});
        ASSERT_TRUE(writer.waitForStarted());
        QThread::msleep(delayMs);
        writer.kill();
        writer.waitForFinished();
        const QByteArray onDisk = test::ReadBytes(target);
        EXPECT_TRUE(onDisk == oldBytes || onDisk == newBytes)
            << "killed after " << delayMs << " ms";
    }
    // The leftovers of killed writes are never taken for the file itself.
    const QStringList names = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_TRUE(names.contains(QStringLiteral("target")));
}

// A disk that fills during a save. In a small file the failing write is the last
// flush, which alone takes the bytes to the disk; in a big one it is a write in the
// middle. Either way the old file stays whole, nothing is left beside it and the
// result says why in words.
TEST(InterruptedSave, AWriteThatFailsKeepsTheOldFileAndSaysWhy) {
    struct Writer {
        const char* name;
        std::function<WriteResult(const QString& path, int lines)> write;
    };
    const Writer writers[] = {
        {"data file",
         [](const QString& path, int lines) {
             return WriteAccountingFile(path, BooksWithRows(lines, QStringLiteral("新しい")));
         }},
        {"lines file",
         [](const QString& path, int lines) {
             return WriteCp932LinesFile(path, QStringList(lines, QString(120, u'x')));
         }},
    };
    struct Failure {
        const char* where;
        int lines;
        qint64 room;
    };
    // Small files go out in one buffered piece; big ones in pieces of a megabyte.
    const Failure failures[] = {{"final flush", 60, 4096}, {"middle write", 30000, 1500000}};
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));

    for (const Writer& writer : writers) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(writer.name) + ", " + failure.where);
            QTemporaryDir dir;
            const QString target = QDir(dir.path()).filePath(QStringLiteral("target"));
            ASSERT_TRUE(writer.write(target, 10).ok);
            const QByteArray oldBytes = test::ReadBytes(target);

            WriteResult result;
            {
                test::FileSizeLimit limit(failure.room);
                result = writer.write(target, failure.lines);
            }
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error, tooLarge);
            EXPECT_EQ(test::ReadBytes(target), oldBytes);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("target")});
        }
    }
}
