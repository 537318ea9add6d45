// tovmira-cli tax-return: the lines of the consumption-tax return worksheet, as
// the window shows them and its CSV export writes them, for the taxable period
// kept with the books' return settings unless --from/--to are given.
#include <cstdio>
#include <map>

#include "books/journal_row.h"
#include "cli/cli.h"
#include "platform/dates.h"
#include "storage/accounting_file.h"
#include "taxreturn/tax_return.h"
#include "taxreturn/tax_return_output.h"
#include "taxreturn/tax_return_settings.h"

namespace tovmira::cli {

namespace {

using namespace tovmira::taxreturn;

const char kUsage[] =
    "FILE [--from DATE] [--to DATE] [--method general|simplified|special20|special30] "
    "[--class 1-6] [--class-of SLOT=1-6]... [--interim NATIONAL,LOCAL] "
    "[--registered DATE [--exempt-before]] "
    "[--charts DIR] [--cp932]";

int Fail(const QString& problem, int code) {
    std::fprintf(stderr, "tovmira-cli tax-return: %s\n", qUtf8Printable(problem));
    if (code == kExitUsage) std::fprintf(stderr, "usage: tovmira-cli tax-return %s\n", kUsage);
    return code;
}

struct Options {
    Invocation invocation;
    QString file;
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<TaxReturnMethod> method;
    std::optional<int> businessClass;
    std::optional<std::pair<std::int64_t, std::int64_t>> interim;
    std::optional<QDate> registered;
    bool exemptBefore = false;
    std::map<int, int> accountClasses;  // --class-of, the last for a slot winning
};

// Reads the command's arguments; a problem in words, empty when they were taken.
QString ReadOptions(const Invocation& invocation, Options& options) {
    options.invocation = invocation;
    options.invocation.arguments.clear();
    const QStringList& args = invocation.arguments;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--cp932") {
            options.invocation.cp932 = true;
            continue;
        }
        if (arg == u"--exempt-before") {
            options.exemptBefore = true;
            continue;
        }
        if (!arg.startsWith(u"--")) {
            if (!options.file.isEmpty()) return QStringLiteral("only one FILE is taken");
            options.file = arg;
            continue;
        }
        static const QStringList kValued = {"--from",    "--to",     "--method",     "--class",
                                            "--interim", "--charts", "--registered", "--class-of"};
        if (!kValued.contains(arg)) return QStringLiteral("unknown option: %1").arg(arg);
        if (i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(arg);
        const QString value = args[++i];
        if (arg == u"--from" || arg == u"--to" || arg == u"--registered") {
            const std::optional<QDate> date = ParseStoredDate(value);
            if (!date) return QStringLiteral("%1 is not a date: %2").arg(arg, value);
            (arg == u"--from" ? options.from
             : arg == u"--to" ? options.to
                              : options.registered) = date;
        } else if (arg == u"--method") {
            options.method = MethodFromKey(value);
            if (!options.method) return QStringLiteral("unknown method: %1").arg(value);
        } else if (arg == u"--class") {
            const std::optional<std::int64_t> number = YenArgument(value);
            if (!number || DeemedPurchasePercent(static_cast<int>(*number)) == 0)
                return QStringLiteral("--class takes a business class 1-6: %1").arg(value);
            options.businessClass = static_cast<int>(*number);
        } else if (arg == u"--class-of") {
            // SLOT=N: the sales (or sales-returns) account slot 0-86 and its class.
            const qsizetype equals = value.indexOf(u'=');
            const std::optional<std::int64_t> slot =
                equals > 0 ? YenArgument(QStringView(value).left(equals)) : std::nullopt;
            const std::optional<std::int64_t> number =
                equals > 0 ? YenArgument(QStringView(value).mid(equals + 1)) : std::nullopt;
            if (!slot || *slot >= kSlotCount || !number ||
                DeemedPurchasePercent(static_cast<int>(*number)) == 0)
                return QStringLiteral("--class-of takes SLOT=1-6, the slot 0-%1: %2")
                    .arg(kSlotCount - 1)
                    .arg(value);
            options.accountClasses[static_cast<int>(*slot)] = static_cast<int>(*number);
        } else if (arg == u"--interim") {
            const QStringList parts = value.split(u',');
            const std::optional<std::int64_t> national =
                parts.size() == 2 ? YenArgument(parts[0]) : std::nullopt;
            const std::optional<std::int64_t> local =
                parts.size() == 2 ? YenArgument(parts[1]) : std::nullopt;
            if (!national || !local)
                return QStringLiteral("--interim takes NATIONAL,LOCAL in yen: %1").arg(value);
            options.interim = std::make_pair(*national, *local);
        } else {
            options.invocation.chartFolder = value;
        }
    }
    if (options.file.isEmpty()) return QStringLiteral("FILE is missing");
    return {};
}

int RunTaxReturn(const Invocation& invocation) {
    Options options;
    if (const QString problem = ReadOptions(invocation, options); !problem.isEmpty())
        return Fail(problem, kExitUsage);

    // The method given replaces the stored one, and so does its class: the class
    // stored for another method is not taken for a simplified return asked for here.
    const QString settingsPath = TaxReturnSettingsPathBeside(options.file);
    const SettingsRead read = ReadTaxReturnSettings(settingsPath);
    TaxReturnSettings settings = read.settings;
    if (options.method) {
        settings.method = *options.method;
        settings.businessClass = 0;
    }
    if (options.businessClass) settings.businessClass = *options.businessClass;
    if (options.interim) {
        settings.interimNational = options.interim->first;
        settings.interimLocal = options.interim->second;
    }
    // A registration date given is taken for this run with what it says of the time
    // before it: exempt only when --exempt-before comes with it.
    if (options.registered) {
        settings.registrationDate = *options.registered;
        settings.exemptBeforeRegistration = options.exemptBefore;
    } else if (options.exemptBefore) {
        if (!settings.registrationDate.isValid())
            return Fail(QStringLiteral("--exempt-before needs --registered DATE"), kExitUsage);
        settings.exemptBeforeRegistration = true;
    }
    // The classes given for accounts join the kept ones for this run.
    for (const auto& [slot, businessClass] : options.accountClasses)
        settings.accountClasses[slot] = businessClass;
    if (settings.method == TaxReturnMethod::Simplified &&
        DeemedPurchasePercent(settings.businessClass) == 0 && options.accountClasses.empty())
        return Fail(QStringLiteral("the simplified method needs --class 1-6 or --class-of"),
                    kExitUsage);

    Books books;
    if (!LoadBooks(options.invocation, options.file, books)) return kExitUnreadable;
    // Without --from/--to, the taxable period kept for the books, else the calendar
    // year (an individual) or the fiscal year proposed from the rows.
    const std::optional<TaxReturnPeriod> kept =
        ReturnPeriod(settings, books.businessType, books.journal);
    TaxReturnPeriod period;
    if (kept) period = *kept;
    if (options.from) period.from = *options.from;
    if (options.to) period.to = *options.to;
    if (!period.from.isValid() || !period.to.isValid())
        return Fail(QStringLiteral("the journal has no dated rows: give --from and --to"),
                    kExitUsage);
    if (period.from > period.to) return Fail(QStringLiteral("--from is after --to"), kExitUsage);

    const TaxReturnSheet sheet =
        ComputeTaxReturn(books.journal, period, settings, books.businessType);
    Output out(options.invocation.cp932);
    for (const QString& line : TaxReturnCsvLines(sheet)) out.Line(line);
    if (!out.Finish()) return kExitUnreadable;
    // Notes to an output that arrived; a failure has its one line and no more.
    const bool settingsWhole = ReportKeptRead("tax-return", read.kept);
    for (const QString& warning : sheet.warnings)
        std::fprintf(stderr, "tovmira-cli tax-return: 注意: %s\n", qUtf8Printable(warning));
    // Settings read in part may have changed the method or the period computed.
    return settingsWhole ? kExitOk : kExitDamaged;
}

const CommandRegistration kRegistration({"tax-return", kUsage, -1, false, RunTaxReturn});

}  // namespace

}  // namespace tovmira::cli
