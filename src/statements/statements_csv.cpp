#include "statements/statements_csv.h"

#include "output/csv_field.h"

namespace tovmira::csv {

QString StatementsHeader() {
    return QStringLiteral("ページ,番号,項目,金額");
}

QStringList StatementsRecords(const statements::Statements& statements) {
    QStringList records;
    for (const statements::StatementPage& page : statements.pages) {
        for (const statements::StatementLine& line : page.lines) {
            QString caption = line.caption;
            if (!line.detail.isEmpty()) caption += u'（' + line.detail + u'）';
            for (std::size_t column = 0; column < line.amounts.size(); ++column) {
                QString item = caption;
                if (page.columns.size() > 1 && qsizetype(column) < page.columns.size())
                    item += u'／' + page.columns[qsizetype(column)];
                QString record;
                AppendField(record, page.id);
                record += u',';
                AppendField(record, line.number);
                record += u',';
                AppendField(record, item);
                record += u',';
                AppendField(record, QString::number(line.amounts[column]));
                records.append(record);
            }
        }
    }
    return records;
}

}  // namespace tovmira::csv
