#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <functional>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "storage/accounting_file_writer.h"
#include "support/process_files.h"
#include "support/program_run.h"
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

// A save killed while it writes leaves the old file on disk, whole, and nothing
// beside it: the new content goes to an unnamed file that only the finished save
// names.
TEST(InterruptedSave, KillingTheWriterInsideItsWriteLeavesTheOldFileWhole) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QString source = dir.filePath(QStringLiteral("source"));
    const QString target = dir.filePath(QStringLiteral("target"));
    ASSERT_TRUE(WriteAccountingFile(source, BooksWithRows(300000, QStringLiteral("新しい"))).ok);
    ASSERT_TRUE(WriteAccountingFile(target, BooksWithRows(10, QStringLiteral("古い"))).ok);
    const QByteArray oldBytes = test::ReadBytes(target);
    const QByteArray newBytes = test::ReadBytes(source);
    const QString tool = test::BuiltProgram(QStringLiteral("tovmira-cli"));

    // The writer is stopped the moment it holds its temporary file; it is inside the
    // write when, stopped, it still holds it and the target is unchanged. Otherwise
    // the write won the race and the next attempt tries again.
    bool killedInsideTheWrite = false;
    for (int attempt = 0; attempt < 20 && !killedInsideTheWrite; ++attempt) {
        QProcess writer;
        writer.start(tool, {QStringLiteral("upgrade"), source, target});
        ASSERT_TRUE(writer.waitForStarted());
        const pid_t pid = static_cast<pid_t>(writer.processId());
        bool holding = false;
        QElapsedTimer waited;
        waited.start();
        while (!holding && !writer.waitForFinished(0) && waited.elapsed() < 30000)
            holding = test::HoldsUnnamedFileIn(pid, dir.path());
        if (holding && test::StopProcess(pid))
            killedInsideTheWrite =
                test::HoldsUnnamedFileIn(pid, dir.path()) && test::ReadBytes(target) == oldBytes;
        writer.kill();
        writer.waitForFinished();
        if (!killedInsideTheWrite) {
            // The write finished first: put the old file back for the next attempt.
            ASSERT_TRUE(WriteAccountingFile(target, BooksWithRows(10, QStringLiteral("古い"))).ok);
            continue;
        }
        EXPECT_EQ(test::ReadBytes(target), oldBytes);
        EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("source"), QStringLiteral("target")}));
    }
    ASSERT_TRUE(killedInsideTheWrite) << "no kill landed inside the write in 20 attempts";

    // A save that runs to its end replaces the file.
    EXPECT_EQ(test::RunCli({QStringLiteral("upgrade"), source, target}).exitCode, 0);
    EXPECT_EQ(test::ReadBytes(target), newBytes);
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
