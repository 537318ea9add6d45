#include <cstdio>

#include "cli/cli.h"
#include "cli/range_options.h"
#include "output/csv_records.h"

namespace tovmira::cli {

namespace {

int RunJournal(const Invocation& invocation) {
    QString problem;
    const std::optional<RangeFilter> filter = RangeFilterOf(invocation, problem);
    if (!filter) {
        std::fprintf(stderr, "tovmira-cli: %s\n", qUtf8Printable(problem));
        return kExitUsage;
    }
    Books books;
    if (!LoadBooks(invocation, invocation.arguments[0], books)) return kExitUnreadable;
    Output out(invocation.cp932);
    out.Line(csv::JournalHeader());
    const RangeMatcher matcher(*filter);
    for (const QString& row : books.journal.Rows())
        if (matcher.Matches(row)) out.Line(csv::JournalRecord(row));
    return out.Finish() ? kExitOk : kExitUnreadable;
}

const CommandRegistration kRegistration({"journal", "FILE", 1, false, RunJournal, true});

}  // namespace

}  // namespace tovmira::cli
