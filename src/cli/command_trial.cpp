#include "cli/cli.h"
#include "output/csv_trial.h"
#include "storage/accounting_file.h"
#include "views/compute_totals.h"

namespace tovmira::cli {

namespace {

int RunTrial(const Invocation& invocation) {
    Books books;
    if (!LoadBooks(invocation, invocation.arguments[0], books)) return kExitUnreadable;
    ComputeTotals(books.chart, books.journal, PeriodEnd(invocation, books));
    Output out(invocation.cp932);
    out.Line(csv::TrialHeader());
    for (const QString& record : csv::TrialRecords(books.chart)) out.Line(record);
    return out.Finish() ? kExitOk : kExitUnreadable;
}

const CommandRegistration kRegistration({"trial", "FILE", 1, true, RunTrial});

}  // namespace

}  // namespace tovmira::cli
