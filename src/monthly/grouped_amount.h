#pragma once

#include <QString>
#include <QStringView>

namespace tovmira {

// A plain decimal amount with its whole part grouped by threes: "-1234567.5"
// becomes "-1,234,567.5". A text that is not a plain decimal stays as it is.
QString GroupedAmount(QStringView plain);

// A figure rounded to whole yen and grouped: "1,234,568".
QString GroupedYen(double value);

}  // namespace tovmira
