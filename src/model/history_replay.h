#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "history/change_record.h"

namespace tovmira {

// The journal rows a history says the books hold after its records, in order:
// each record's change made again on the rows of the one before. None when a
// record does not fit the rows it follows (a row it names is not where it says).
std::optional<QList<QString>> JournalOfHistory(const QList<ChangeRecord>& records);

// The rows of `before` that `after` lacks, in the order of `before`: a row held
// several times counts each time.
QList<QString> RowsLacking(const QList<QString>& before, const QList<QString>& after);

}  // namespace tovmira
