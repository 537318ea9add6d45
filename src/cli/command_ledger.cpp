#include <cstdio>
#include <optional>

#include "cli/cli.h"
#include "output/csv_ledger.h"
#include "views/ledger_view.h"

namespace tovmira::cli {

namespace {

int RunLedger(const Invocation& invocation) {
    const std::optional<int> slot = SlotArgument(invocation.arguments[1]);
    if (!slot) {
        std::fprintf(stderr,
                     "tovmira-cli: SLOT must be an account number from 0 to 86: %s\n"
                     "usage:\n  tovmira-cli ledger FILE SLOT [--charts DIR] [--cp932]\n",
                     qUtf8Printable(invocation.arguments[1]));
        return kExitUsage;
    }
    Books books;
    if (!LoadBooks(invocation, invocation.arguments[0], books)) return kExitUnreadable;
    Output out(invocation.cp932);
    out.Line(csv::LedgerHeader());
    bool opening = true;
    ForEachLedgerLine(books.chart, books.journal, *slot, [&](QString&& line) {
        out.Line(opening ? csv::LedgerOpeningRecord(line) : csv::LedgerRecord(line));
        opening = false;
    });
    return out.Finish() ? kExitOk : kExitUnreadable;
}

const CommandRegistration kRegistration({"ledger", "FILE SLOT", 2, false, RunLedger});

}  // namespace

}  // namespace tovmira::cli
