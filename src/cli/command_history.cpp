// The correction history of a books file, as the history window exports it.
#include <QFileInfo>

#include "cli/cli.h"
#include "history/history_file.h"
#include "history/history_table.h"
#include "output/csv_history.h"
#include "storage/companion_files.h"

namespace tovmira::cli {

namespace {

int RunHistory(const Invocation& invocation) {
    const QFileInfo file(invocation.arguments[0]);
    if (!file.isFile()) {
        std::fprintf(stderr, "tovmira-cli: %s: 帳簿ファイルがありません\n",
                     qUtf8Printable(invocation.arguments[0]));
        return kExitUnreadable;
    }
    // The history lives beside the books, in the folder of the file's companions.
    Locations locations;
    locations.dataFolder = file.absolutePath();
    const QString path = CompanionFilePath(locations, file.fileName(), CompanionFile::History);
    // Read only: a damaged history is reported, never moved or started anew here.
    const HistoryLoad load = LoadHistory(path);
    if (load.status == HistoryLoad::Status::Damaged) {
        std::fprintf(stderr, "tovmira-cli: %s: 修正履歴が壊れています: %s\n", qUtf8Printable(path),
                     qUtf8Printable(load.error));
        return kExitUnreadable;
    }
    if (load.status == HistoryLoad::Status::Missing)
        std::fprintf(stderr, "tovmira-cli: %s: 修正履歴はまだありません\n",
                     qUtf8Printable(invocation.arguments[0]));
    Output out(invocation.cp932);
    out.Line(csv::HistoryHeader());
    for (const HistoryLine& line : HistoryLines(load.records)) out.Line(csv::HistoryRecord(line));
    return out.Finish() ? kExitOk : kExitUnreadable;
}

const CommandRegistration kRegistration({"history", "FILE", 1, false, RunHistory});

}  // namespace

}  // namespace tovmira::cli
