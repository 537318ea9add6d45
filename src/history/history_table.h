#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "history/change_record.h"
#include "history/history_format.h"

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
    // A part of a damaged file that could not be read: label "読めない行", place
    // its lines ("210" or "210～215"), oldText why, the times empty.
    bool damaged = false;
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

// The same for a damaged file, with a line for each part that could not be read
// at its place among the changes. Those lines are listed whatever the filter: a
// reader is never left to think the history complete.
QList<HistoryLine> HistoryLines(const QList<ChangeRecord>& records,
                                const QList<DamagedPart>& damaged,
                                const HistoryFilter& filter = {});

// The label of a damaged part's line.
QString DamagedLineLabel();

}  // namespace tovmira
