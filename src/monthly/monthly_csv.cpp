#include "monthly/monthly_csv.h"

#include "output/csv_field.h"

namespace tovmira::csv {

QString MonthlyHeader(const MonthlyTable& table) {
    QString header = QStringLiteral("科目");
    for (int m = 0; m < table.monthCount; ++m) header += u',' + table.MonthText(m);
    return header + QStringLiteral(",合計");
}

QStringList MonthlyRecords(const MonthlyTable& table) {
    QStringList records;
    records.reserve(qsizetype(table.lines.size()));
    for (const MonthlyLine& line : table.lines) {
        QString record;
        AppendField(record, line.label);
        for (const QString& amount : line.months) {
            record += u',';
            AppendField(record, amount);
        }
        record += u',';
        AppendField(record, line.total);
        records.append(record);
    }
    return records;
}

}  // namespace tovmira::csv
