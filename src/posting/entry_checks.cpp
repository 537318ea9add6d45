#include "posting/entry_checks.h"

#include "platform/cp932.h"
#include "platform/numeric_value.h"

namespace tovmira {

QString EntryProblemText(EntryProblem problem) {
    switch (problem) {
        case EntryProblem::None:
            break;
        case EntryProblem::SameAccounts:
            return QStringLiteral("借方科目と貸方科目が同じです！");
        case EntryProblem::ZeroAmount:
            return QStringLiteral("金額が ０ です！");
        case EntryProblem::AmountTooLong:
            return QStringLiteral("金額が長すぎます（10桁まで）");
        case EntryProblem::BadDate:
            return QStringLiteral("無効な日付です！");
    }
    return {};
}

void RemoveLineBreaks(QString& text) {
    text.remove(QStringLiteral("\r\n"));
    text.remove(u'\r');
    text.remove(u'\n');
}

EntryProblem CheckAmount(QStringView amount) {
    // The value ends at the first character that cannot continue a number, so
    // 1,000 passes here and is stored as 1000, while ,500 is refused.
    if (NumericValue(amount) == 0) return EntryProblem::ZeroAmount;
    // The row has ten characters for the amount; a longer one would shift every
    // later field of the row.
    if (amount.size() - amount.count(u',') > 10) return EntryProblem::AmountTooLong;
    return EntryProblem::None;
}

QString NormalisedDescription(QString description) {
    description.replace(u',', u'、').replace(u'，', u'、');
    ReplaceUnencodable(description);
    return description;
}

}  // namespace tovmira
