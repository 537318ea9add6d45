#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace tovmira {

// A date as stored in rows and lines: "yyyy/m/d" (one to two digits for month and
// day, four for the year), blanks around it allowed. Anything that is not a
// calendar date in that form is no date.
std::optional<QDate> ParseStoredDate(QStringView text);
// Whether a text has that form, whether or not the day exists ("2024/02/30").
bool HasStoredDateForm(QStringView text);

// The short date form "yyyy/mm/dd".
QString FormatDate(const QDate& date);

QDate AddDays(const QDate& date, qint64 days);
// A month step keeps the day, or takes the last day of a shorter month.
QDate AddMonths(const QDate& date, int months);

// Days from a to b (positive when b is later).
inline qint64 DaysBetween(const QDate& a, const QDate& b) {
    return a.daysTo(b);
}

}  // namespace tovmira
