#include "output/csv_history.h"

#include "output/csv_field.h"

namespace tovmira::csv {

QString HistoryHeader() {
    return QStringLiteral("保存日時,変更日時,種類,行,変更前,変更後");
}

QString HistoryRecord(const HistoryLine& line) {
    QString record;
    bool first = true;
    for (const QString* field :
         {&line.saved, &line.changed, &line.label, &line.place, &line.oldText, &line.newText}) {
        if (!first) record += u',';
        first = false;
        AppendField(record, *field);
    }
    return record;
}

}  // namespace tovmira::csv
