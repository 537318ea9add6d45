// tovmira-cli import: reads books, imports a journal CSV as the export writes it
// or a statement in a remembered layout, and writes the books with the imported
// rows to another file, byte for byte as the application saves them.
#include <QDate>
#include <cstdio>

#include "books/account_lists.h"
#include "cli/cli.h"
#include "import/import_file.h"
#include "import/import_job.h"
#include "import/import_settings.h"
#include "import/row_insertion.h"
#include "storage/accounting_file_writer.h"
#include "storage/locations.h"

namespace tovmira::cli {

namespace {

const char kUsage[] =
    "BOOKS CSV --out OUT [--layout NAME] [--encoding auto|utf-8|cp932] [--skip-bad] "
    "[--include-duplicates] [--charts DIR]";

// A file that cannot be read or written, in the words of every command.
int FileFailed(const QString& path, const QString& reason) {
    std::fprintf(stderr, "tovmira-cli: %s: %s\n", qUtf8Printable(path), qUtf8Printable(reason));
    return kExitUnreadable;
}

int Fail(const QString& problem, int code) {
    std::fprintf(stderr, "tovmira-cli import: %s\n", qUtf8Printable(problem));
    if (code == kExitUsage) std::fprintf(stderr, "usage: tovmira-cli import %s\n", kUsage);
    return code;
}

struct Options {
    QStringList files;
    QString out;
    QString layout;
    bool layoutGiven = false;
    bool skipBad = false;
    bool includeDuplicates = false;
    QString chartFolder;
    std::optional<TextEncoding> encoding;  // over the layout's; automatic for a journal CSV
};

std::optional<Options> ParseOptions(const Invocation& invocation, QString& problem) {
    Options options;
    options.chartFolder = invocation.chartFolder;
    const QStringList& args = invocation.arguments;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--skip-bad") {
            options.skipBad = true;
        } else if (arg == u"--include-duplicates") {
            options.includeDuplicates = true;
        } else if (arg == u"--out" || arg == u"--layout" || arg == u"--charts" ||
                   arg == u"--encoding") {
            if (i + 1 >= args.size()) {
                problem = QStringLiteral("%1 needs a value").arg(arg);
                return std::nullopt;
            }
            const QString value = args[++i];
            if (arg == u"--out") options.out = value;
            if (arg == u"--charts") options.chartFolder = value;
            if (arg == u"--encoding") {
                const QString name = value.toLower();
                if (name == u"auto")
                    options.encoding = TextEncoding::Automatic;
                else if (name == u"utf-8" || name == u"utf8")
                    options.encoding = TextEncoding::Utf8;
                else if (name == u"cp932" || name == u"shift_jis" || name == u"sjis")
                    options.encoding = TextEncoding::Cp932;
                else {
                    problem = QStringLiteral("unknown encoding: %1").arg(value);
                    return std::nullopt;
                }
            }
            if (arg == u"--layout") {
                options.layout = value;
                options.layoutGiven = true;
            }
        } else if (arg.startsWith(u"--")) {
            problem = QStringLiteral("unknown option: %1").arg(arg);
            return std::nullopt;
        } else {
            options.files.append(arg);
        }
    }
    if (options.files.size() != 2) {
        problem = QStringLiteral("import takes BOOKS and CSV");
        return std::nullopt;
    }
    if (options.out.isEmpty()) {
        problem = QStringLiteral("--out is missing");
        return std::nullopt;
    }
    return options;
}

int RunImport(const Invocation& invocation) {
    QString problem;
    const std::optional<Options> options = ParseOptions(invocation, problem);
    if (!options) return Fail(problem, kExitUsage);
    const QString& booksPath = options->files[0];
    const QString& csvPath = options->files[1];
    // The books are never replaced: the result goes to a file of its own.
    if (IsSameFile(options->out, booksPath) || options->out == booksPath)
        return Fail(QStringLiteral("%1 is the books file; give another OUT").arg(options->out),
                    kExitUsage);
    // Nor is the file being read written over while it is read.
    if (IsSameFile(options->out, csvPath) || options->out == csvPath)
        return Fail(QStringLiteral("%1 is the file to import; give another OUT").arg(options->out),
                    kExitUsage);

    std::optional<StatementLayout> layout;
    ImportSettings settings;
    if (options->layoutGiven) {
        const QString settingsPath = ImportSettingsPath(ResolveLocations({}).settingsFolder);
        ImportSettingsRead read = ReadImportSettings(settingsPath);
        if (!read.ok)
            return Fail(QStringLiteral("%1: %2").arg(settingsPath, read.error), kExitUnreadable);
        settings = std::move(read.settings);
        const StatementLayout* found = settings.Layout(options->layout);
        if (!found) {
            QStringList names;
            for (const StatementLayout& known : settings.layouts) names.append(known.name);
            return Fail(QStringLiteral("no layout named %1 in %2 (layouts: %3)")
                            .arg(options->layout, settingsPath,
                                 names.isEmpty() ? QStringLiteral("none") : names.join(u", ")),
                        kExitUsage);
        }
        if (const QString wrong = LayoutProblem(*found); !wrong.isEmpty())
            return Fail(QStringLiteral("layout %1: %2").arg(options->layout, wrong), kExitUsage);
        layout = *found;
        if (options->encoding) layout->encoding = *options->encoding;
    }

    Invocation load = invocation;
    load.chartFolder = options->chartFolder;
    Books books;
    if (!LoadBooks(load, booksPath, books)) return kExitUnreadable;
    const AccountLists lists = RebuildAccountItems(books.chart, books.businessType);

    QByteArray bytes;
    if (const QString unreadable = ReadImportFile(csvPath, bytes); !unreadable.isEmpty())
        return FileFailed(csvPath, unreadable);

    ImportBooks importBooks = ImportBooksOf(books, lists.items, QDate::currentDate());
    ImportJob job =
        layout ? ImportJob(std::move(bytes), std::move(importBooks), *layout, settings.rules)
               : ImportJob(std::move(bytes), std::move(importBooks),
                           options->encoding.value_or(TextEncoding::Automatic));
    job.Run();
    if (!job.FileProblem().isEmpty())
        return Fail(
            QStringLiteral("%1: %2 (--encoding chooses one)").arg(csvPath, job.FileProblem()),
            kExitUnreadable);

    qsizetype refused = job.RefusalsNotKept();
    for (const ImportLine& line : job.Lines()) {
        const bool bad =
            line.status == LineStatus::Refused || line.status == LineStatus::Incomplete;
        if (bad) ++refused;
        if (bad || (line.status == LineStatus::Duplicate && !options->includeDuplicates))
            std::fprintf(stderr, "%s:%s\n", qUtf8Printable(csvPath),
                         qUtf8Printable(DescribeLine(line)));
    }
    if (job.RefusalsNotKept() > 0)
        std::fprintf(stderr, "%s: %lld more line(s) refused, not listed\n", qUtf8Printable(csvPath),
                     static_cast<long long>(job.RefusalsNotKept()));
    // The good lines or nothing: without --skip-bad one refused line stops it all.
    if (refused > 0 && !options->skipBad)
        return Fail(QStringLiteral("%1 line(s) refused; nothing written (--skip-bad imports the "
                                   "others)")
                        .arg(refused),
                    kExitUnreadable);

    InsertRowsByDate(books.journal, job.Rows(options->includeDuplicates));
    const WriteResult result = WriteAccountingFile(options->out, books);
    if (!result.ok) return FileFailed(options->out, result.error);
    return kExitOk;
}

// A negative argument count: the command reads its own options.
const CommandRegistration kRegistration({"import", kUsage, -1, false, RunImport});

}  // namespace

}  // namespace tovmira::cli
