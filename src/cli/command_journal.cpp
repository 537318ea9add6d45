#include "cli/cli.h"
#include "output/csv_records.h"

namespace tovmira::cli {

namespace {

int RunJournal(const Invocation& invocation) {
    Books books;
    if (!LoadBooks(invocation, invocation.arguments[0], books)) return kExitUnreadable;
    Output out(invocation.cp932);
    out.Line(csv::JournalHeader());
    for (const QString& row : books.journal.Rows()) out.Line(csv::JournalRecord(row));
    return out.Finish() ? kExitOk : kExitUnreadable;
}

const CommandRegistration kRegistration({"journal", "FILE", 1, false, RunJournal});

}  // namespace

}  // namespace tovmira::cli
