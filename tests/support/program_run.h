#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tovmira::test {

struct RunOptions {
    // The environment of the program; this process's own when not given.
    std::optional<QProcessEnvironment> environment;
    // Sets up the process before it starts (its standard output, its limits).
    std::function<void(QProcess&)> prepare;
    // A guard against a program that hangs, not a measure of speed.
    int timeoutMs = 60000;
};

// Options with only the environment given.
inline RunOptions WithEnvironment(const QProcessEnvironment& environment) {
    RunOptions options;
    options.environment = environment;
    return options;
}

struct ProgramRun {
    int exitCode = -1;  // -1 when the program did not end by itself
    QByteArray out;
    QString err;  // the standard error as UTF-8 text
};

// Runs a program to its end and gives its exit status and output. A program that
// cannot start, is ended by a signal or outlives the timeout fails the current test
// (a crash is never taken for an exit status) and gives the exit status -1. While it
// runs, this process's event loop (when it has one) runs too, so that a listener of
// the test can answer the program.
ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const RunOptions& options = {});

// The built program of that name (tovmira, tovmira-cli) beside the tests.
QString BuiltProgram(const QString& name);

// RunProgram on the built tovmira-cli.
ProgramRun RunCli(const QStringList& arguments, const RunOptions& options = {});

}  // namespace tovmira::test
