#include "monthly/grouped_amount.h"

#include <cmath>

#include "platform/numeric_value.h"

namespace tovmira {

QString GroupedAmount(QStringView plain) {
    const qsizetype sign = plain.startsWith(u'-') ? 1 : 0;
    qsizetype digits = sign;
    while (digits < plain.size() && plain[digits].isDigit() && plain[digits].unicode() < 0x80)
        ++digits;
    const qsizetype whole = digits - sign;
    const bool rest = digits == plain.size() || plain[digits] == u'.';
    if (whole == 0 || !rest) return plain.toString();
    QString out = plain.left(sign).toString();
    for (qsizetype i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0) out += u',';
        out += plain[sign + i];
    }
    out += plain.mid(digits);
    return out;
}

QString GroupedYen(double value) {
    return GroupedAmount(NumberText(std::round(value)));
}

}  // namespace tovmira
