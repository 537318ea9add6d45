#pragma once

#include <QString>
#include <QStringList>

namespace tovmira {

class AssetScheduleForm;
class Printer;

// One printed line of the schedule: each column cut or padded to its cells, the
// amounts grouped by threes and set right, in the fixed-pitch face. The heading
// line takes the short names of the columns.
QString ScheduleHeadingLine(const AssetScheduleForm& form);
QString ScheduleBodyLine(const AssetScheduleForm& form, const QStringList& fields);

// The schedule on A4 turned sideways, as many pages as it needs, each headed by
// the title, the file name and the period, and its number; the total line on the
// last. Ends the document; false as soon as the printer fails.
bool PrintAssetSchedule(Printer& printer, const AssetScheduleForm& form);

}  // namespace tovmira
