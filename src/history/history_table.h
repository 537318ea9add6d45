#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "history/change_record.h"

namespace tovmira {

// One line of the history as the window lists it and the export writes it: a
// change with one of its old and new lines (a change with several, such as the
// journal as found, gives one line for each).
struct HistoryLine {
    QString saved;    // yyyy/MM/dd HH:mm:ss
    QString changed;  // yyyy/MM/dd HH:mm:ss
    QString label;    // "修正", "削除（元に戻す）", ...
    QString place;    // "3", "3→5", or empty
    QString oldText;
    QString newText;
};

// Which changes to list: those made from `from` to `to` (days, inclusive; either
// may be left open) whose lines hold `text` (any case) in the kind, the place, the
// old or the new text. An empty text matches every line.
struct HistoryFilter {
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString text;
};

// The lines of the changes that pass the filter, newest change first; the lines
// of one change stay in their order.
QList<HistoryLine> HistoryLines(const QList<ChangeRecord>& records,
                                const HistoryFilter& filter = {});

}  // namespace tovmira
