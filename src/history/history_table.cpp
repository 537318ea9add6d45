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

namespace {

void AppendRecordLines(QList<HistoryLine>& lines, const ChangeRecord& record,
                       const HistoryFilter& filter) {
    const QDate day = record.changed.date();
    if (filter.from && day < *filter.from) return;
    if (filter.to && day > *filter.to) return;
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

HistoryLine DamagedLine(const DamagedPart& part) {
    HistoryLine line;
    line.label = DamagedLineLabel();
    line.place = part.firstLine == part.lastLine
                     ? QString::number(part.firstLine)
                     : QStringLiteral("%1～%2").arg(part.firstLine).arg(part.lastLine);
    line.oldText = QStringLiteral("%1 行目: %2").arg(part.badLine).arg(part.reason);
    line.damaged = true;
    return line;
}

}  // namespace

QString DamagedLineLabel() {
    return QStringLiteral("読めない行");
}

QList<HistoryLine> HistoryLines(const QList<ChangeRecord>& records, const HistoryFilter& filter) {
    return HistoryLines(records, {}, filter);
}

QList<HistoryLine> HistoryLines(const QList<ChangeRecord>& records,
                                const QList<DamagedPart>& damaged, const HistoryFilter& filter) {
    QList<HistoryLine> lines;
    // Newest first: the parts after the last change, then each change preceded by
    // the parts that follow it in the file.
    qsizetype part = damaged.size() - 1;
    for (qsizetype i = records.size(); i >= 0; --i) {
        for (; part >= 0 && damaged[part].after >= i; --part)
            lines.append(DamagedLine(damaged[part]));
        if (i > 0) AppendRecordLines(lines, records[i - 1], filter);
    }
    return lines;
}

}  // namespace tovmira
