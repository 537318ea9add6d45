// tovmira-cli assets: the year's depreciation schedule of the books file's asset
// register, or of a register given as CSV, one line per asset.
#include <QFile>
#include <cstdio>

#include "assets/register_carry.h"
#include "assets/register_csv.h"
#include "assets/register_file.h"
#include "assets/schedule.h"
#include "assets/schedule_csv.h"
#include "books/journal_row.h"
#include "cli/cli.h"
#include "platform/regular_file.h"

namespace tovmira::cli {

namespace {

using namespace tovmira::assets;

const char kUsage[] = "FILE [--year YYYY] [--register CSV] [--charts DIR] [--cp932]";

// An imported register larger than this is not one.
constexpr qint64 kCsvReadLimit = 256 * 1024 * 1024;

int Fail(const QString& problem, int code) {
    std::fprintf(stderr, "tovmira-cli assets: %s\n", qUtf8Printable(problem));
    if (code == kExitUsage) std::fprintf(stderr, "usage: tovmira-cli assets %s\n", kUsage);
    return code;
}

struct Options {
    Invocation invocation;
    QString file;
    int year = 0;  // 0 when not given
    QString registerCsv;
};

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
        if (arg != u"--year" && arg != u"--register" && arg != u"--charts")
            return QStringLiteral("unknown option: %1").arg(arg);
        if (i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(arg);
        const QString value = args[++i];
        if (arg == u"--year") {
            bool number = value.size() == 4;
            for (QChar c : value) number = number && c >= u'0' && c <= u'9';
            options.year = number ? value.toInt() : 0;
            if (options.year < 1900)
                return QStringLiteral("--year takes a year YYYY: %1").arg(value);
        } else if (arg == u"--register") {
            options.registerCsv = value;
        } else {
            options.invocation.chartFolder = value;
        }
    }
    if (options.file.isEmpty()) return QStringLiteral("FILE is missing");
    return {};
}

// The register of the CSV file, or the reason it cannot be had.
std::optional<std::vector<Asset>> ReadCsvAssets(const QString& path) {
    QFile file;
    if (const QString problem = OpenRegularFileForReading(file, path); !problem.isEmpty()) {
        Fail(path + QStringLiteral(": ") + problem, kExitUnreadable);
        return std::nullopt;
    }
    const QByteArray bytes = file.read(kCsvReadLimit + 1);
    if (bytes.size() > kCsvReadLimit || file.error() != QFileDevice::NoError) {
        Fail(path + QStringLiteral(": ") +
                 (bytes.size() > kCsvReadLimit ? QStringLiteral("too large") : file.errorString()),
             kExitUnreadable);
        return std::nullopt;
    }
    CsvRegisterRead read = ReadRegisterCsv(bytes);
    if (read.problems.empty()) return std::move(read.assets);
    // The first lines refused, then how many more: one bad column in a large file
    // must not flood the terminal.
    for (std::size_t i = 0; i < read.problems.size() && i < std::size_t(kShownDamagedLines); ++i)
        Fail(path + QStringLiteral(": ") + ProblemText(read.problems[i]), kExitUnreadable);
    if (read.problems.size() > std::size_t(kShownDamagedLines))
        Fail(path + QStringLiteral(": ほか %1 行")
                        .arg(read.problems.size() - std::size_t(kShownDamagedLines)),
             kExitUnreadable);
    return std::nullopt;
}

// The fiscal year of the last dated row of the journal; 0 when none has a date.
int LastRowYear(const Books& books, int firstMonth) {
    for (qsizetype i = books.journal.Count() - 1; i >= 0; --i) {
        if (const std::optional<QDate> date = journal_row::Date(books.journal.At(i)))
            return date->month() >= firstMonth ? date->year() : date->year() - 1;
    }
    return 0;
}

int RunAssets(const Invocation& invocation) {
    Options options;
    if (const QString problem = ReadOptions(invocation, options); !problem.isEmpty())
        return Fail(problem, kExitUsage);

    Books books;
    if (!LoadBooks(options.invocation, options.file, books)) return kExitUnreadable;

    // The file's register gives the fiscal year's first month and the blue return
    // also when the assets come from a CSV file.
    const QString registerPath = RegisterPathBeside(options.file);
    // A register read in part gives the schedule of the assets it could read, and
    // the exit status says that some are missing from it.
    RegisterRead stored = ReadRegister(registerPath);
    const bool registerWhole = ReportKeptRead("assets", stored.read);
    AssetRegister assets = stored.assets;
    if (!options.registerCsv.isEmpty()) {
        std::optional<std::vector<Asset>> imported = ReadCsvAssets(options.registerCsv);
        if (!imported) return kExitUnreadable;
        assets.assets = std::move(*imported);
        assets.postings.clear();
        assets.year = 0;  // the CSV's opening values are those of the year asked for
    }

    int year = options.year;
    if (year == 0) year = assets.year;
    if (year == 0) year = LastRowYear(books, assets.firstMonth);
    if (year == 0)
        return Fail(QStringLiteral("the journal has no dated rows: give --year"), kExitUsage);
    QString problem;
    assets = RegisterForYear(assets, books.businessType, year, &problem);
    if (!problem.isEmpty()) return Fail(problem, kExitUsage);

    const Schedule schedule =
        ComputeSchedule(assets, books.businessType, PeriodOfYear(year, assets.firstMonth));
    for (const QString& warning : schedule.warnings)
        std::fprintf(stderr, "tovmira-cli assets: 注意: %s\n", qUtf8Printable(warning));
    Output out(options.invocation.cp932);
    for (const QString& line : ScheduleCsvLines(schedule)) out.Line(line);
    if (!out.Finish()) return kExitUnreadable;
    return registerWhole ? kExitOk : kExitDamaged;
}

const CommandRegistration kRegistration({"assets", kUsage, -1, false, RunAssets});

}  // namespace

}  // namespace tovmira::cli
