#pragma once

#include <QString>

#include "history/history_table.h"

namespace tovmira::csv {

// The history as CSV lines: saved, changed, kind, place, before, after.
QString HistoryHeader();
QString HistoryRecord(const HistoryLine& line);

}  // namespace tovmira::csv
