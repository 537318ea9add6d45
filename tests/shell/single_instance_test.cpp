#include "shell/single_instance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace tovmira;

namespace {

using Outcome = SingleInstance::Outcome;

}  // namespace

TEST(SingleInstanceTest, OnlyALiveCopyEndsAStartAndEveryOtherFailureIsNamed) {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("config/tovmira"));
    struct Case {
        const char* name;
        std::function<void()> prepare;
        Outcome outcome;
        const char* reason;  // part of the reason; empty when there is none
    };
    SingleInstance running;
    const Case cases[] = {
        {"missing folder is made", [] {}, Outcome::Acquired, ""},
        {"lock held by a live copy",
         [&] { ASSERT_EQ(running.Acquire(folder).outcome, Outcome::Acquired); },
         Outcome::HeldByAnother, ""},
        {"empty lock left by a power cut is taken over",
         [&] {
             running = SingleInstance();
             QFile lock(QDir(folder).filePath(QStringLiteral("tovmira.lock")));
             ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
         },
         Outcome::Acquired, ""},
        {"settings folder is a file",
         [&] {
             ASSERT_TRUE(QDir(folder).removeRecursively());
             QFile file(folder);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         Outcome::Unavailable, "not a directory"},
        {"configuration folder is a file",
         [&] {
             ASSERT_TRUE(QFile::remove(folder));
             ASSERT_TRUE(QDir(root.filePath(QStringLiteral("config"))).removeRecursively());
             QFile file(root.filePath(QStringLiteral("config")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         Outcome::Unavailable, "not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        SingleInstance instance;
        const SingleInstance::Result result = instance.Acquire(folder);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_TRUE(result.reason.contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << result.reason.toStdString();
        EXPECT_EQ(result.reason.isEmpty(), *c.reason == '\0') << result.reason.toStdString();
    }
}
