#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <vector>

#include "books/books.h"
#include "storage/companion_keeper.h"

namespace tovmira::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUnreadable = 1;
inline constexpr int kExitUsage = 2;
// The report was written, but a file it reads is damaged: what could be read is in
// it, the parts that could not are marked, and stderr names them.
inline constexpr int kExitDamaged = 3;

// Writes the report lines to the standard output: UTF-8 with LF, or with --cp932
// exactly the bytes of the exported CSV file (CP932, CR LF after every line).
class Output {
public:
    explicit Output(bool cp932);
    ~Output();
    void Line(QStringView text);
    // Hands everything over; false, said on stderr, when the output cannot take it.
    bool Finish();

private:
    bool cp932_;
    QByteArray buffer_;
    bool ok_ = true;
};

// Flushes the standard output at the end of a command. False when anything
// written to it was lost; the reason is then said once on stderr.
bool FinishStandardOutput();

struct Invocation {
    QStringList arguments;  // the command's own arguments, options removed
    QString chartFolder;
    bool cp932 = false;
    QString periodEnd;  // --to; empty when not given
    bool periodEndGiven = false;
    // The row filter options (--from, --to, --min, --max, --account, --text) and
    // their values, in the order given, for the commands that take them.
    QList<std::pair<QString, QString>> rangeOptions;
};

// Whether an option is one of the row filter's.
bool IsRangeOption(const QString& option);

// Reads FILE as the application opens a file, into books as at program start.
// On failure prints one line naming the file and the reason and returns false.
bool LoadBooks(const Invocation& invocation, const QString& path, Books& books);

// The period end of --to, else the date of the last row, as when the trial-balance
// screen is selected.
QString PeriodEnd(const Invocation& invocation, const Books& books);

// Says on stderr what of a file kept beside the books could not be read (the file,
// the first damaged lines, then how many more). True when it was read whole or is
// not there: a report that used it in part, or had to do without it, ends with
// kExitDamaged.
bool ReportKeptRead(const char* command, const KeptRead& read);

// An account number as the commands take it: one or two ASCII digits, 0-86.
std::optional<int> SlotArgument(const QString& text);

struct Command {
    const char* name;
    const char* usage;  // the arguments after the command name
    int argumentCount;
    bool takesPeriodEnd;
    int (*run)(const Invocation&);
    bool takesRangeFilter = false;  // --from --to --min --max --account --text
};

// Every command of the tool lives in a file of its own and registers itself:
//   static const CommandRegistration kRegistration({"name", "ARGS", 1, false, Run});
const std::vector<Command>& Commands();
struct CommandRegistration {
    explicit CommandRegistration(const Command& command);
};

}  // namespace tovmira::cli
