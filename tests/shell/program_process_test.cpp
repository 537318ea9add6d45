#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/dialogs.h"
#include "shell/gui_test_support.h"
#include "storage/settings_file.h"
#include "support/program_environment.h"
#include "support/program_run.h"
#include "support/test_support.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace tovmira;

namespace {

// The built program itself, started without a display over a home, settings base
// and runtime folder of its own, with books to open so that no dialog stops it.
class ProgramProcess : public ::testing::Test {
protected:
    void SetUp() override {
        config = root.filePath(QStringLiteral("config"));
        runtime = root.filePath(QStringLiteral("run"));
        const QString data = root.filePath(QStringLiteral("vu_Data"));
        ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/tovmira")));
        ASSERT_TRUE(test::MakePrivateFolder(runtime));
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/Bak")));
        ASSERT_TRUE(QFile::copy(test::FixturePath(QStringLiteral("views_small.dat")),
                                data + QStringLiteral("/山田商店2024")));
        Settings settings;
        settings.lastFileName = QStringLiteral("山田商店2024");
        ASSERT_TRUE(
            WriteSettingsFile(config + QStringLiteral("/tovmira/tovmira.ini"), settings).ok);

        env = test::ProgramEnvironment(root.path(), config, runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    void StartProgram() {
        program.setProcessEnvironment(env);
        program.start(test::BuiltProgram(QStringLiteral("tovmira")));
        ASSERT_TRUE(program.waitForStarted(10000));
    }
    // The channel opens once the books are loaded and the window is up; false
    // when the program ends before.
    bool WaitForChannel() {
        const QString socket = runtime + QStringLiteral("/tovmira-handoff");
        test::WaitFor(
            [&] { return QFileInfo::exists(socket) || program.state() == QProcess::NotRunning; },
            30000);
        return QFileInfo::exists(socket) && program.state() == QProcess::Running;
    }

    int RunCli(const QStringList& arguments) {
        return test::RunCli(arguments, test::WithEnvironment(env)).exitCode;
    }

    QTemporaryDir root;
    QString config, runtime;
    QProcessEnvironment env;
    QProcess program;
};

}  // namespace

TEST_F(ProgramProcess, HandsAnEntryToTheRunningProgramAndNotToAnEndedOne) {
    const QStringList handoff = {QStringLiteral("handoff"),  QStringLiteral("--date"),
                                 QStringLiteral("2024/5/3"), QStringLiteral("--debit"),
                                 QStringLiteral("61"),       QStringLiteral("--credit"),
                                 QStringLiteral("1"),        QStringLiteral("--description"),
                                 QStringLiteral("品代"),     QStringLiteral("--amount"),
                                 QStringLiteral("1200")};
    StartProgram();
    ASSERT_TRUE(WaitForChannel()) << program.readAllStandardError().toStdString();
    EXPECT_EQ(RunCli(handoff), 0);
    EXPECT_EQ(program.state(), QProcess::Running);

    program.kill();
    ASSERT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(RunCli(handoff), 1);
}

// The user learns at the start that the settings folder cannot be used: the
// message comes up under the window's caption, and the program runs on.
TEST_F(ProgramProcess, SettingsFolderThatCannotBeMadeIsToldAndEndsNothing) {
    // A configuration folder that is a file: the settings folder cannot be made.
    QFile blocker(root.filePath(QStringLiteral("config-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), blocker.fileName());
    // Without settings the untitled books open, so that no dialog stops the start.
    ASSERT_TRUE(QFile::copy(test::FixturePath(QStringLiteral("views_small.dat")),
                            root.filePath(QStringLiteral("vu_Data/無題"))));
    // The program's message boxes are written down by a style loaded into it.
    const QString messages = root.filePath(QStringLiteral("messages"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(TOVMIRA_TEST_PLUGINS));
    env.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("tovmira-message-probe"));
    env.insert(QStringLiteral("TOVMIRA_MESSAGE_LOG"), messages);
    StartProgram();
    ASSERT_TRUE(WaitForChannel()) << "ended with " << program.exitCode() << ": "
                                  << program.readAllStandardError().toStdString();
    const QString said =
        QStringLiteral("設定フォルダ %1 を使えません\\n")
            .arg(QDir::toNativeSeparators(blocker.fileName() + QStringLiteral("/tovmira")));
    ASSERT_TRUE(test::WaitFor(
        [&] { return QString::fromUtf8(test::ReadBytes(messages)).contains(said); }, 30000))
        << "messages shown: " << test::ReadBytes(messages).toStdString();
    const QStringList shown = QString::fromUtf8(test::ReadBytes(messages)).split(u'\n');
    const auto message = std::find_if(shown.begin(), shown.end(),
                                      [&](const QString& line) { return line.contains(said); });
    const QStringList parts = message->split(u'\t');
    ASSERT_EQ(parts.size(), 3) << message->toStdString();
    EXPECT_EQ(parts[0], kMainWindowCaption);
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral("\\n\\n設定を記憶せずに起動します")))
        << parts[1].toStdString();
    // Its message waits for an answer; the program runs on.
    EXPECT_FALSE(program.waitForFinished(1000));
    EXPECT_EQ(program.state(), QProcess::Running);
}

TEST_F(ProgramProcess, SecondStartEndsQuietlyAndLeavesTheFirstRunning) {
    StartProgram();
    ASSERT_TRUE(WaitForChannel()) << program.readAllStandardError().toStdString();
    const test::ProgramRun second = test::RunProgram(test::BuiltProgram(QStringLiteral("tovmira")),
                                                     {}, test::WithEnvironment(env));
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.err, QString());
    EXPECT_EQ(program.state(), QProcess::Running);
}

TEST_F(ProgramProcess, ListenerThatCannotStartSaysWhyInOneLine) {
    // No runtime folder, and a file planted where the program's own folder would be.
    const QString temp = root.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temp));
    const QString planted = QDir(temp).filePath(QStringLiteral("tovmira-%1").arg(::geteuid()));
    QFile file(planted);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), temp);
    StartProgram();
    QByteArray err;
    const QByteArray said = "tovmira: entries cannot be handed over: ";
    ASSERT_TRUE(test::WaitFor(
        [&] {
            err += program.readAllStandardError();
            return err.contains('\n') && err.contains(said);
        },
        30000))
        << err.toStdString();
    const QByteArray line = err.mid(err.indexOf(said)).split('\n').first();
    EXPECT_TRUE(line.contains(QFile::encodeName(planted)) && line.contains("is not a folder"))
        << line.toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
}
