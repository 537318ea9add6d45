#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/handoff.h"
#include "platform/cp932.h"
#include "platform/handoff_channel.h"
#include "platform/process_launcher.h"
#include "support/event_loop.h"
#include "support/fixed_date_system.h"
#include "support/program_environment.h"
#include "support/program_run.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#ifdef Q_OS_UNIX
#include <unistd.h>

#include "support/books_setup.h"
#endif

using namespace tovmira;

namespace {

class NoPrograms : public ProcessLauncher {
public:
    bool StartDetached(const QString&, const QStringList&, const QString&) override {
        return false;
    }
};

// The tool runs with a home, settings base and runtime folder of its own, so
// nothing of the real user account is read or written.
class CliHandoff : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureCoreApplication();
        settingsFolder = QDir(config.path()).filePath(QStringLiteral("tovmira"));
        channel = runtime.path() + QStringLiteral("/tovmira-handoff");
    }

    test::ProgramRun RunCli(const QStringList& arguments, const QString& tempFolder = {}) {
        QProcessEnvironment env =
            test::ProgramEnvironment(home.path(), config.path(), runtime.path());
        // Given a temporary folder, the tool runs with no runtime folder.
        if (!tempFolder.isEmpty()) {
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            env.insert(QStringLiteral("TMPDIR"), tempFolder);
        }
        // The listener of this process answers while the tool waits.
        return test::RunCli(QStringList{QStringLiteral("handoff")} + arguments,
                            test::WithEnvironment(env));
    }
    QString HandoffPath() const { return QDir(settingsFolder).filePath(kHandoffFileName); }

    QTemporaryDir home, config, runtime;
    QString settingsFolder;
    QString channel;
};

const QStringList kEntry = {
    QStringLiteral("--date"),        QStringLiteral("2024/5/3"),
    QStringLiteral("--debit"),       QStringLiteral("61"),
    QStringLiteral("--credit"),      QStringLiteral("1"),
    QStringLiteral("--description"), QStringLiteral("品代,送料"),
    QStringLiteral("--amount"),      QStringLiteral("1,200"),
};

}  // namespace

TEST_F(CliHandoff, EntryReachesTheEntryPanelOfTheListeningApplication) {
    test::ScriptedDialogs dialogs;
    test::FixedDateSystem system;
    AppState state(dialogs, system, test::BinDir());
    Locations locations;
    locations.settingsFolder = settingsFolder;
    state.document().setLocations(locations);
    test::SetModifiedState(state, kSaved);
    NoPrograms launcher;
    YearEnd yearEnd(state, launcher);
    HandoffReceiver receiver(state, yearEnd);
    HandoffListener listener;
    QObject::connect(&listener, &HandoffListener::signalReceived, &receiver,
                     &HandoffReceiver::ReceiveSignal);
    ASSERT_TRUE(listener.Listen(channel));

    const test::ProgramRun run = RunCli(kEntry);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(test::ReadBytes(HandoffPath()),
              EncodeCp932(u"2024/5/3\r\n61\r\n1\r\n品代#$%&送料\r\n1#$%&200\r\n"));
    EXPECT_EQ(state.entry().date, u"2024/05/03");
    EXPECT_TRUE(state.entry().debitText.startsWith(u"61"));
    EXPECT_TRUE(state.entry().creditText.startsWith(u"01"));
    EXPECT_EQ(state.entry().description, u"品代,送料");
    EXPECT_EQ(state.entry().amount, u"1,200");
    EXPECT_EQ(state.books().journal.Count(), 0);
}

TEST_F(CliHandoff, WithoutARunningApplicationTheEntryWaitsInItsFile) {
    const test::ProgramRun run = RunCli(kEntry);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(u"no running application")) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(HandoffPath()));
}

TEST_F(CliHandoff, WithoutAPrivateFolderForTheChannelTheToolSaysWhy) {
    // No runtime folder, and a file planted where the tool's own folder would be.
    QTemporaryDir temp;
    const QString planted =
        QDir(temp.path()).filePath(QStringLiteral("tovmira-%1").arg(::geteuid()));
    QFile file(planted);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const test::ProgramRun run = RunCli(kEntry, temp.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(planted) && run.err.contains(u"is not a folder"))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"no running application")) << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(HandoffPath()));
}

TEST_F(CliHandoff, IncompleteOrUnwritableEntriesAreRefusedBeforeAnythingIsWritten) {
    const QList<QStringList> cases = {
        kEntry.mid(0, 8),  // no amount
        QStringList(kEntry).replaceInStrings(QStringLiteral("61"),
                                             QStringLiteral("87")),  // no such account
        kEntry + QStringList{QStringLiteral("--cp932")},
        QStringList(kEntry).replaceInStrings(QStringLiteral("品代,送料"), QStringLiteral("🙂")),
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const test::ProgramRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_FALSE(run.err.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(HandoffPath()));
}
