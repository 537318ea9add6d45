#include <cstdio>

#include "cli/cli.h"
#include "storage/accounting_file_writer.h"

namespace tovmira::cli {

namespace {

int RunUpgrade(const Invocation& invocation) {
    Books books;
    if (!LoadBooks(invocation, invocation.arguments[0], books)) return kExitUnreadable;
    const QString& out = invocation.arguments[1];
    const WriteResult result = WriteAccountingFile(out, books);
    if (!result.ok) {
        std::fprintf(stderr, "tovmira-cli: %s: %s\n", qUtf8Printable(out),
                     qUtf8Printable(result.error));
        return kExitUnreadable;
    }
    if (result.replacedCharacters > 0)
        std::fprintf(stderr,
                     "tovmira-cli: %s: %lld characters without a CP932 code written as ？\n",
                     qUtf8Printable(out), static_cast<long long>(result.replacedCharacters));
    return kExitOk;
}

const CommandRegistration kRegistration({"upgrade", "FILE OUT", 2, false, RunUpgrade});

}  // namespace

}  // namespace tovmira::cli
