#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/test_support.h"

namespace {

struct CliRun {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QString err;
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVMIRA_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TOVMIRA_UNDER_ASAN)
// AddressSanitizer reserves terabytes of address space for itself, so no cap can
// be set under it; the other checks hold all the same.
constexpr char kMemoryCap[] = "";
#else
constexpr char kMemoryCap[] = "ulimit -v 1048576 && ";
#endif

// The tool with its address space capped at 1 GB, as on a small machine: reading
// a gigabyte into memory cannot succeed there.
CliRun RunCliSmall(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QString::fromLatin1(kMemoryCap) + QStringLiteral("exec \"$0\" \"$@\""),
                   QDir(tovmira::test::BinDir()).filePath(QStringLiteral("tovmira-cli")),
                   QStringLiteral("journal"), file});
    CliRun run;
    // A generous guard against a tool that hangs, not a measure of speed.
    run.finished = process.waitForFinished(30000);
    if (!run.finished) process.kill();
    process.waitForFinished();
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace

TEST(CliUnreadable, FilesThatAreNoBooksFailAtOnceWithOneLine) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString fifo = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString sparse = folder.filePath(QStringLiteral("sparse"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(1) << 30));
    }
    const QString longLine = folder.filePath(QStringLiteral("long line"));
    {
        QFile file(longLine);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Ver503\r\n");
        ASSERT_TRUE(file.write(QByteArray(3 << 20, 'x') + "\r\n[tovmiraEnd]\r\n") > 0);
    }
    struct Case {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "通常のファイルではありません"},
        {QStringLiteral("/dev/zero"), "通常のファイルではありません"},
        {dir.path(), "通常のファイルではありません"},
        {sparse, "1 行目: 行が長すぎます"},
        {longLine, "2 行目: 行が長すぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const CliRun run = RunCliSmall(c.path);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tovmira-cli: ") + c.path + u':'))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    }
}
