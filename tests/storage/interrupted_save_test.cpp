#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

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
