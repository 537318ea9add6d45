#include "output/csv_records.h"

#include "books/journal_row.h"
#include "platform/text.h"

namespace tovmira::csv {

QString JournalHeader() {
    return QStringLiteral("日付,借方金額,借方科目,摘要,貸方科目,貸方金額");
}

QString JournalRecord(QStringView row) {
    using namespace journal_row;
    QString line;
    line.reserve(80);
    line += DateText(row);
    line += u',';
    line += Trimmed(AmountText(row));
    line += u',';
    line += Trimmed(DebitAccountText(row));
    line += u',';
    line += Trimmed(Description(row));
    line += u',';
    line += Trimmed(CreditAccountText(row));
    line += u',';
    line += Trimmed(RepeatedAmountText(row));
    line += u',';
    line += Trimmed(TaxCode(row));
    return line;
}

}  // namespace tovmira::csv
