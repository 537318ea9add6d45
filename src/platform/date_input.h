#pragma once

#include <QDate>
#include <QStringView>
#include <optional>

namespace tovmira {

// A date as users of Japanese software type it: 2024/4/5, 2024-4-5, 2024.4.5,
// 20240405, full-width digits and separators, 2024年4月5日, era dates such as
// 令和6年4月5日, 令和元年5月1日, R6/4/5, H31.4.30 or S64/1/7 (Reiwa, Heisei, Showa),
// and a month and day alone (4/5, 4月5日) meaning that day of today's year.
// Blanks around the text are allowed. Anything that is not a calendar date is none.
std::optional<QDate> ParseDateInput(QStringView text, const QDate& today);

}  // namespace tovmira
