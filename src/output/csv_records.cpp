#include "output/csv_records.h"

#include "books/journal_row.h"
#include "output/csv_field.h"
#include "platform/text.h"

namespace tovmira::csv {

QString JournalHeader() {
    return QStringLiteral("日付,借方金額,借方科目,摘要,貸方科目,貸方金額");
}

QString JournalRecord(QStringView row) {
    using namespace journal_row;
    QString line;
    line.reserve(80);
    // The date is taken as it stands; every other field is trimmed.
    AppendField(line, DateText(row));
    for (QStringView field : {AmountText(row), DebitAccountText(row), Description(row),
                              CreditAccountText(row), RepeatedAmountText(row), TaxCode(row)}) {
        line += u',';
        AppendField(line, Trimmed(field));
    }
    return line;
}

}  // namespace tovmira::csv
