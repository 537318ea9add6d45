#include "cli/cli.h"
#include "monthly/monthly_csv.h"
#include "monthly/monthly_table.h"

namespace tovmira::cli {

namespace {

int RunMonthly(const Invocation& invocation) {
    Books books;
    if (!LoadBooks(invocation, invocation.arguments[0], books)) return kExitUnreadable;
    const MonthlyTable table = ComputeMonthlyTable(books.chart, books.journal);
    Output out(invocation.cp932);
    out.Line(csv::MonthlyHeader(table));
    for (const QString& record : csv::MonthlyRecords(table)) out.Line(record);
    return out.Finish() ? kExitOk : kExitUnreadable;
}

const CommandRegistration kRegistration({"monthly", "FILE", 1, false, RunMonthly});

}  // namespace

}  // namespace tovmira::cli
