// The correction history of a books file, as the history window exports it.
#include <QFileInfo>

#include "cli/cli.h"
#include "history/history_file.h"
#include "history/history_table.h"
#include "output/csv_history.h"
#include "platform/regular_file.h"
#include "storage/companion_files.h"

namespace tovmira::cli {

namespace {

int RunHistory(const Invocation& invocation) {
    // A books file that cannot be read is said in the words every command uses.
    QFile books;
    if (const QString problem = OpenRegularFileForReading(books, invocation.arguments[0]);
        !problem.isEmpty()) {
        std::fprintf(stderr, "tovmira-cli: %s: %s\n", qUtf8Printable(invocation.arguments[0]),
                     qUtf8Printable(problem));
        return kExitUnreadable;
    }
    books.close();
    const QFileInfo file(invocation.arguments[0]);
    // The history lives beside the books, in the folder of the file's companions.
    Locations locations;
    locations.dataFolder = file.absolutePath();
    const QString path = CompanionFilePath(locations, file.fileName(), CompanionFile::History);
    // Read only: a damaged history is reported, never moved or started anew here.
    const HistoryLoad load = LoadHistory(path);
    const bool damaged = load.status == HistoryLoad::Status::Damaged;
    // A damaged history lists what could be read, with its unreadable lines in
    // their places, and says so in its exit status; one that cannot be read at all
    // (not a regular file, too large) gives the header alone, as every report that
    // had to do without a file beside the books does.
    Output out(invocation.cp932);
    out.Line(csv::HistoryHeader());
    for (const HistoryLine& line : HistoryLines(load.records, load.damaged))
        out.Line(csv::HistoryRecord(line));
    if (!out.Finish()) return kExitUnreadable;
    // A note to an output that arrived; a failed one has its one line already.
    if (load.status == HistoryLoad::Status::Missing)
        std::fprintf(stderr, "tovmira-cli: %s: 修正履歴はまだありません\n",
                     qUtf8Printable(invocation.arguments[0]));
    if (!damaged) return kExitOk;
    if (load.damaged.isEmpty()) {
        std::fprintf(stderr, "tovmira-cli: %s: 修正履歴を読めません: %s\n", qUtf8Printable(path),
                     qUtf8Printable(load.error));
        return kExitDamaged;
    }
    std::fprintf(stderr, "tovmira-cli: %s: 修正履歴が壊れています（読めた変更 %lld 件）: %s\n",
                 qUtf8Printable(path), static_cast<long long>(load.records.size()),
                 qUtf8Printable(DescribeDamage(load.damaged)));
    return kExitDamaged;
}

const CommandRegistration kRegistration({"history", "FILE", 1, false, RunHistory});

}  // namespace

}  // namespace tovmira::cli
