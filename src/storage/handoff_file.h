#pragma once

#include <QString>
#include <optional>

#include "platform/result.h"

namespace tovmira {

// The file through which other programs hand one entry over, in the settings
// folder: five CP932 lines (date, debit slot number, credit slot number,
// description, amount), with "#$%&" standing for a comma in the date, the
// description and the amount.
inline const QString kHandoffFileName = QStringLiteral("pzad.sys");

// The lines of a hand-off file; a line the file does not have stays empty.
struct HandoffEntry {
    std::optional<QString> date;
    std::optional<QString> debit;
    std::optional<QString> credit;
    std::optional<QString> description;
    std::optional<QString> amount;
};

// Reads the first five lines (the commas restored); none when the file cannot be
// opened. Only the start of an oversized file is read.
std::optional<HandoffEntry> ReadHandoffFile(const QString& path);

// Why an entry cannot be written: a field missing, holding a line break or a
// character CP932 cannot encode. Empty when it can.
QString HandoffEntryProblem(const HandoffEntry& entry);

// Writes a complete entry as other programs do, through a temporary file so that
// a reader never sees half of it. Fails (with the reason) for an entry with a
// problem and for a write error.
Result WriteHandoffFile(const QString& path, const HandoffEntry& entry);

}  // namespace tovmira
