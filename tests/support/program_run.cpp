#include "support/program_run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "support/event_loop.h"
#include "support/test_support.h"

namespace tovmira::test {

QString BuiltProgram(const QString& name) {
    return QDir(BinDir()).filePath(name);
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const RunOptions& options) {
    QProcess process;
    if (options.environment) process.setProcessEnvironment(*options.environment);
    if (options.prepare) options.prepare(process);
    process.start(program, arguments);
    const QString command = (QStringList{QDir(program).dirName()} + arguments).join(u' ');
    bool ended = false;
    if (QCoreApplication::instance())
        ended =
            SpinUntil([&] { return process.state() == QProcess::NotRunning; }, options.timeoutMs);
    else
        ended =
            process.waitForFinished(options.timeoutMs) || process.state() == QProcess::NotRunning;

    QString failure;
    if (!ended) {
        process.kill();
        process.waitForFinished();
        failure = QStringLiteral("still running after %1 ms").arg(options.timeoutMs);
    } else if (process.error() == QProcess::FailedToStart) {
        failure = process.errorString();
    } else if (process.exitStatus() != QProcess::NormalExit) {
        failure = QStringLiteral("ended by a signal");
    }
    ProgramRun run;
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    if (failure.isEmpty())
        run.exitCode = process.exitCode();
    else
        ADD_FAILURE() << command.toStdString() << ": " << failure.toStdString()
                      << "\nits standard error: " << run.err.toStdString();
    return run;
}

ProgramRun RunCli(const QStringList& arguments, const RunOptions& options) {
    return RunProgram(BuiltProgram(QStringLiteral("tovmira-cli")), arguments, options);
}

}  // namespace tovmira::test
