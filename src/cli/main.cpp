#include <QCoreApplication>
#include <cstdio>

#include "cli/cli.h"
#include "cli/range_options.h"
#include "platform/data_folder.h"
#include "platform/dates.h"
#include "platform/memory_tuning.h"

using namespace tovmira;
using namespace tovmira::cli;

namespace {

QString Usage() {
    QString usage = QStringLiteral("usage:");
    for (const Command& command : Commands())
        usage += QStringLiteral("\n  tovmira-cli %1 %2%3%4")
                     .arg(QString::fromLatin1(command.name), QString::fromLatin1(command.usage),
                          command.takesPeriodEnd ? QStringLiteral(" [--to DATE]")
                          : command.takesRangeFilter
                              ? QStringLiteral(" [--from DATE] [--to DATE] [--min A] [--max A]"
                                               " [--account N] [--text T]")
                              : QString(),
                          command.argumentCount < 0 ? QString()
                                                    : QStringLiteral(" [--charts DIR] [--cp932]"));
    return usage;
}

int UsageExit(const QString& problem) {
    std::fprintf(stderr, "tovmira-cli: %s\n%s\n", qUtf8Printable(problem), qUtf8Printable(Usage()));
    return kExitUsage;
}

// A command whose output did not all arrive has failed, whatever it found.
int Run(const Command& command, const Invocation& invocation) {
    const int code = command.run(invocation);
    if (!FinishStandardOutput() && code == kExitOk) return kExitUnreadable;
    return code;
}

}  // namespace

int main(int argc, char* argv[]) {
    PreferHugePageMalloc(argv);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return UsageExit(QStringLiteral("no command given"));

    const QString name = args.takeFirst();
    const Command* command = nullptr;
    for (const Command& candidate : Commands())
        if (name == QLatin1String(candidate.name)) command = &candidate;
    if (!command) return UsageExit(QStringLiteral("unknown command: %1").arg(name));

    Invocation invocation;
    invocation.chartFolder = ProgramDataFolder(QCoreApplication::applicationDirPath());
    // A negative argument count marks a command that reads its own options.
    if (command->argumentCount < 0) {
        invocation.arguments = args;
        return Run(*command, invocation);
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--cp932") {
            invocation.cp932 = true;
        } else if (command->takesRangeFilter && IsRangeOption(arg)) {
            if (i + 1 >= args.size()) return UsageExit(QStringLiteral("%1 needs a value").arg(arg));
            invocation.rangeOptions.append({arg, args[++i]});
        } else if (arg == u"--charts" || (arg == u"--to" && command->takesPeriodEnd)) {
            if (i + 1 >= args.size()) return UsageExit(QStringLiteral("%1 needs a value").arg(arg));
            const QString value = args[++i];
            if (arg == u"--charts") {
                invocation.chartFolder = value;
            } else {
                if (!ParseStoredDate(value))
                    return UsageExit(QStringLiteral("--to is not a date: %1").arg(value));
                invocation.periodEnd = value;
                invocation.periodEndGiven = true;
            }
        } else if (arg.startsWith(u"--")) {
            return UsageExit(QStringLiteral("unknown option: %1").arg(arg));
        } else {
            invocation.arguments.append(arg);
        }
    }
    if (command->takesRangeFilter) {
        QString problem;
        if (!RangeFilterOf(invocation, problem)) return UsageExit(problem);
    }
    if (invocation.arguments.size() != command->argumentCount)
        return UsageExit(
            QStringLiteral("%1 takes %2").arg(name, QString::fromLatin1(command->usage)));
    return Run(*command, invocation);
}
