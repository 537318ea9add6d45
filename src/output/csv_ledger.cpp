#include "output/csv_ledger.h"

#include "output/csv_field.h"
#include "platform/text.h"

namespace tovmira::csv {

QString LedgerHeader() {
    return QStringLiteral("日付,相手科目,摘要,借方金額,貸方金額,残高");
}

QString LedgerOpeningRecord(QStringView openingLine) {
    QString record = QStringLiteral(",,前期より繰越,,,");
    AppendField(record, Trimmed(Columns(openingLine, 63, 72)));
    return record;
}

QString LedgerRecord(QStringView line) {
    QString record;
    record.reserve(72);
    // The date is taken as it stands; every other field is trimmed.
    AppendField(record, Columns(line, 1, 10));
    static constexpr qsizetype kFields[][2] = {{12, 23}, {25, 39}, {41, 50}, {52, 61}, {63, 72}};
    for (const auto& [first, last] : kFields) {
        record += u',';
        AppendField(record, Trimmed(Columns(line, first, last)));
    }
    return record;
}

}  // namespace tovmira::csv
