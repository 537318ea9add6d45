#include "history/history_table.h"

#include <algorithm>

namespace tovmira {

namespace {

QString TimeText(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString PlaceText(const ChangeRecord& record) {
    if (record.place <= 0) return {};
    QString text = QString::number(record.place);
    if (record.to > 0) text += QChar(0x2192) + QString::number(record.to);
    return text;
}

bool Holds(const HistoryLine& line, const QString& text) {
    if (text.isEmpty()) return true;
    for (const QString* field : {&line.label, &line.place, &line.oldText, &line.newText})
        if (field->contains(text, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

QList<HistoryLine> HistoryLines(const QList<ChangeRecord>& records, const HistoryFilter& filter) {
    QList<HistoryLine> lines;
    for (auto it = records.crbegin(); it != records.crend(); ++it) {
        const ChangeRecord& record = *it;
        const QDate day = record.changed.date();
        if (filter.from && day < *filter.from) continue;
        if (filter.to && day > *filter.to) continue;
        HistoryLine line{TimeText(record.saved),
                         TimeText(record.changed),
                         ChangeLabel(record),
                         PlaceText(record),
                         {},
                         {}};
        const qsizetype count =
            std::max<qsizetype>({record.oldLines.size(), record.newLines.size(), 1});
        for (qsizetype i = 0; i < count; ++i) {
            line.oldText = record.oldLines.value(i);
            line.newText = record.newLines.value(i);
            if (Holds(line, filter.text)) lines.append(line);
        }
    }
    return lines;
}

}  // namespace tovmira
