#pragma once

#include <QString>
#include <QStringList>

#include "assets/schedule.h"

namespace tovmira::assets {

// The schedule as CSV lines: a header, then one line per asset, amounts as plain
// decimal text. An individual's lines follow the columns of page 3 of the blue
// return's statement (減価償却費の計算); a corporation's those of a 減価償却資産の明細,
// with the kind in front and without the business share.
QStringList ScheduleCsvLines(const Schedule& schedule);

// The same columns as texts: the header, and the fields of one row.
QStringList ScheduleHeader(const Schedule& schedule);
QStringList ScheduleFields(const Schedule& schedule, const ScheduleRow& row);

// One CSV field added to a line: in double quotes, with its quotes doubled, when it
// holds a comma, a double quote or a line break.
void AppendCsvField(QString& line, QStringView text);

}  // namespace tovmira::assets
