// tovmira-cli statements: the lines of the year's statements (決算書) of a books
// file, as the statements window shows them and its CSV export writes them.
#include <QFileInfo>
#include <cstdio>

#include "assets/register_file.h"
#include "cli/cli.h"
#include "platform/dates.h"
#include "statements/compute_statements.h"
#include "statements/depreciation_page.h"
#include "statements/statements_csv.h"
#include "statements/statements_settings.h"

namespace tovmira::cli {

namespace {

using namespace tovmira::statements;

const char kUsage[] =
    "FILE [--form blue|white|corporate|nonprofit] [--from DATE] [--to DATE] [--charts DIR] "
    "[--cp932]";

int Fail(const QString& problem, int code) {
    std::fprintf(stderr, "tovmira-cli statements: %s\n", qUtf8Printable(problem));
    if (code == kExitUsage) std::fprintf(stderr, "usage: tovmira-cli statements %s\n", kUsage);
    return code;
}

struct Options {
    Invocation invocation;
    QString file;
    std::optional<StatementForm> form;
    StatementPeriod period;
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
        if (!arg.startsWith(u"--")) {
            if (!options.file.isEmpty()) return QStringLiteral("only one FILE is taken");
            options.file = arg;
            continue;
        }
        static const QStringList kValued = {"--form", "--from", "--to", "--charts"};
        if (!kValued.contains(arg)) return QStringLiteral("unknown option: %1").arg(arg);
        if (i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(arg);
        const QString value = args[++i];
        if (arg == u"--from" || arg == u"--to") {
            const std::optional<QDate> date = ParseStoredDate(value);
            if (!date) return QStringLiteral("%1 is not a date: %2").arg(arg, value);
            (arg == u"--from" ? options.period.from : options.period.to) = date;
        } else if (arg == u"--form") {
            options.form = FormFromKey(value);
            if (!options.form) return QStringLiteral("unknown form: %1").arg(value);
        } else {
            options.invocation.chartFolder = value;
        }
    }
    if (options.file.isEmpty()) return QStringLiteral("FILE is missing");
    if (options.period.from && options.period.to && *options.period.from > *options.period.to)
        return QStringLiteral("--from is after --to");
    return {};
}

int RunStatements(const Invocation& invocation) {
    Options options;
    if (const QString problem = ReadOptions(invocation, options); !problem.isEmpty())
        return Fail(problem, kExitUsage);

    Books books;
    if (!LoadBooks(options.invocation, options.file, books)) return kExitUnreadable;
    const QString settingsPath = StatementsSettingsPathBeside(options.file);
    const StatementsSettingsRead read = ReadStatementsSettings(settingsPath);
    bool whole = ReportKeptRead("statements", read.kept);
    const StatementForm form = options.form ? *options.form : DefaultForm(books.businessType);
    Statements statements =
        ComputeStatements(form, books, options.period, read.settings,
                          CompanyFromFileName(QFileInfo(options.file).fileName()));
    // Page 3's depreciation from the file's asset register.
    if (form == StatementForm::Blue) {
        const QString registerPath = assets::RegisterPathBeside(options.file);
        const assets::RegisterRead assets = assets::ReadRegister(registerPath);
        whole = ReportKeptRead("statements", assets.read) && whole;
        AddDepreciationPage(statements, assets.assets, books.businessType);
    }
    for (const QString& note : statements.notes)
        std::fprintf(stderr, "tovmira-cli statements: 注意: %s\n", qUtf8Printable(note));
    Output out(options.invocation.cp932);
    out.Line(csv::StatementsHeader());
    for (const QString& record : csv::StatementsRecords(statements)) out.Line(record);
    if (!out.Finish()) return kExitUnreadable;
    return whole ? kExitOk : kExitDamaged;
}

const CommandRegistration kRegistration({"statements", kUsage, -1, false, RunStatements});

}  // namespace

}  // namespace tovmira::cli
