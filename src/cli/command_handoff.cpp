// tovmira-cli handoff: hands one entry over to the running application, as the
// delivery-slip program does: the hand-off file in the settings folder, then the
// signal that makes the application load it into its entry panel.
#include <QDir>
#include <cstdio>

#include "cli/cli.h"
#include "platform/handoff_channel.h"
#include "storage/handoff_file.h"
#include "storage/locations.h"

namespace tovmira::cli {

namespace {

const char kUsage[] = "--date D --debit N --credit N --description TEXT --amount A";
// The signal of Shift+F12, the key that loads the hand-off file.
const QString kLoadSignal = QStringLiteral("123_1");

int Fail(const QString& problem, int code) {
    std::fprintf(stderr, "tovmira-cli handoff: %s\n", qUtf8Printable(problem));
    if (code == kExitUsage) std::fprintf(stderr, "usage: tovmira-cli handoff %s\n", kUsage);
    return code;
}

struct Option {
    const char* name;
    std::optional<QString> HandoffEntry::*field;
};
constexpr Option kOptions[] = {
    {"--date", &HandoffEntry::date},     {"--debit", &HandoffEntry::debit},
    {"--credit", &HandoffEntry::credit}, {"--description", &HandoffEntry::description},
    {"--amount", &HandoffEntry::amount},
};

int RunHandoff(const Invocation& invocation) {
    HandoffEntry entry;
    const QStringList& args = invocation.arguments;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const Option* option = nullptr;
        for (const Option& candidate : kOptions)
            if (args[i] == QLatin1String(candidate.name)) option = &candidate;
        if (!option) return Fail(QStringLiteral("unknown argument: %1").arg(args[i]), kExitUsage);
        if (i + 1 >= args.size())
            return Fail(QStringLiteral("%1 needs a value").arg(args[i]), kExitUsage);
        entry.*option->field = args[++i];
    }
    for (const Option& option : kOptions)
        if (!(entry.*option.field))
            return Fail(QStringLiteral("%1 is missing").arg(QLatin1String(option.name)),
                        kExitUsage);
    if (!SlotArgument(*entry.debit) || !SlotArgument(*entry.credit))
        return Fail(QStringLiteral("--debit and --credit take an account number 0-86"), kExitUsage);
    if (const QString problem = HandoffEntryProblem(entry); !problem.isEmpty())
        return Fail(problem, kExitUsage);

    const Locations locations = ResolveLocations({});
    const QString path = QDir(locations.settingsFolder).filePath(kHandoffFileName);
    const Result written = WriteHandoffFile(path, entry);
    if (!written.ok)
        return Fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), written.error),
                    kExitUnreadable);

    // Without a safe place for the channel no application can be listening: say
    // why instead of that none runs.
    const HandoffChannelPlace channel = ResolveHandoffChannel();
    if (channel.name.isEmpty())
        return Fail(QStringLiteral("%1; the entry is kept in %2 and loads with Shift+F12")
                        .arg(channel.problem, QDir::toNativeSeparators(path)),
                    kExitUnreadable);
    switch (SendHandoffSignal(kLoadSignal, channel.name)) {
        case HandoffDelivery::Delivered:
            return kExitOk;
        case HandoffDelivery::NoApplication:
            return Fail(QStringLiteral("no running application received the entry; it is kept in "
                                       "%1 and loads with Shift+F12 once the application runs")
                            .arg(QDir::toNativeSeparators(path)),
                        kExitUnreadable);
        case HandoffDelivery::NotConfirmed:
            return Fail(QStringLiteral("the application did not confirm the hand-off"),
                        kExitUnreadable);
        case HandoffDelivery::WrongPeer:
            return Fail(QStringLiteral("the listening program runs as another user; nothing was "
                                       "sent"),
                        kExitUnreadable);
    }
    return kExitUnreadable;
}

// A negative argument count: the command reads its own options.
const CommandRegistration kRegistration({"handoff", kUsage, -1, false, RunHandoff});

}  // namespace

}  // namespace tovmira::cli
