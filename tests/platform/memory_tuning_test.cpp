#include "platform/memory_tuning.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "support/test_support.h"

namespace tovmira {
namespace {

struct ProbeRun {
    std::string output;
    bool finished = false;
};

// Runs the probe program with the given arguments and environment changes
// ("NAME=value" sets, "NAME" alone removes).
ProbeRun RunProbe(const QStringList& arguments, const QStringList& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"GLIBC_TUNABLES", "TOVMIRA_NO_HUGE_PAGES"}) env.remove(name);
    for (const QString& change : environment) {
        const qsizetype equals = change.indexOf(u'=');
        if (equals < 0)
            env.remove(change);
        else
            env.insert(change.left(equals), change.mid(equals + 1));
    }
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(test::BinDir() + QStringLiteral("/huge_page_probe"), arguments);
    ProbeRun run;
    run.finished = probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
                   probe.exitCode() == 0;
    run.output = probe.readAllStandardOutput().toStdString();
    return run;
}

std::string Expected(bool restarted, const char* tunables) {
    return std::string("restarted=") + (restarted ? "1" : "0") + "\ntunables=" + tunables + "\n";
}

#if defined(__linux__) && defined(__GLIBC__)
constexpr bool kRestartsHere = true;
#else
constexpr bool kRestartsHere = false;
#endif

// A small file is opened at once; a large one after one restart with huge pages.
// Either way the programs it starts see the user's GLIBC_TUNABLES, or none.
TEST(HugePageRestart, OnlyForLargeFilesAndNeverPassedOn) {
    if (!kRestartsHere) GTEST_SKIP() << "huge pages are only asked for from glibc on Linux";
    const QString small = QString::number(kHugePageFileBytes - 1);
    const QString large = QString::number(kHugePageFileBytes);
    struct Case {
        QString bytes;
        QStringList environment;
        bool restarted;
        const char* tunables;
    } cases[] = {
        {small, {}, false, "(none)"},
        {large, {}, true, "(none)"},
        {large,
         {QStringLiteral("GLIBC_TUNABLES=glibc.malloc.arena_max=2")},
         true,
         "glibc.malloc.arena_max=2"},
        {large, {QStringLiteral("GLIBC_TUNABLES=")}, true, ""},
        {large, {QStringLiteral("TOVMIRA_NO_HUGE_PAGES=1")}, false, "(none)"},
        // The user's own setting is taken as it is, without a restart.
        {large,
         {QStringLiteral("GLIBC_TUNABLES=glibc.malloc.hugetlb=0")},
         false,
         "glibc.malloc.hugetlb=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.bytes + u' ' + c.environment.join(u' ')));
        const ProbeRun run = RunProbe({c.bytes}, c.environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.output, Expected(c.restarted, c.tunables));
    }
}

TEST(HugePageRestart, ArgumentsNamingFilesDecideByTheLargest) {
    if (!kRestartsHere) GTEST_SKIP() << "huge pages are only asked for from glibc on Linux";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString small = dir.filePath(QStringLiteral("small.dat"));
    const QString large = dir.filePath(QStringLiteral("large.dat"));
    for (const auto& [path, size] :
         {std::pair{small, kHugePageFileBytes - 1}, std::pair{large, kHugePageFileBytes}}) {
        QFile file(path);
        // Sparse: the size is what counts, not the bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
    }
    const QString folder = dir.path();
    EXPECT_EQ(RunProbe({QStringLiteral("files"), QStringLiteral("trial"), small}, {}).output,
              Expected(false, "(none)"));
    // A folder is no file, however much it holds.
    EXPECT_EQ(RunProbe({QStringLiteral("files"), folder, small}, {}).output,
              Expected(false, "(none)"));
    EXPECT_EQ(RunProbe({QStringLiteral("files"), small, large}, {}).output,
              Expected(true, "(none)"));
}

}  // namespace
}  // namespace tovmira
