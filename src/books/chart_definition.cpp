#include "books/chart_definition.h"

#include <QDir>
#include <QFile>

#include "platform/line_reader.h"

namespace tovmira {

namespace {

constexpr int kChartLines = kSlotCount + 1 + kGroupCount;

}  // namespace

QString ChartDefinitionFileName(BusinessType type) {
    return QStringLiteral("kamo%1.dat").arg(type, 3, 10, QChar(u'0'));
}

QString ChartDefinitionPath(const QString& folder, BusinessType type) {
    return QDir(folder).filePath(ChartDefinitionFileName(type));
}

ChartLoadResult LoadChartDefinition(AccountChart& chart, BusinessType type,
                                    const QString& chartFolder) {
    const QString path = ChartDefinitionPath(chartFolder, type);
    QFile file(path);
    if (!IsBusinessType(type) || !file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("勘定科目定義ファイル %1 を開けません").arg(path)};
    Cp932LineReader reader(file);
    QStringList lines;
    QString line;
    while (lines.size() < kChartLines && reader.ReadLine(line)) lines.append(line);
    if (reader.LineTooLong())
        return {false, QStringLiteral("勘定科目定義ファイル %1 の %2 行目が長すぎます")
                           .arg(path)
                           .arg(reader.LineNumber() + 1)};
    if (lines.size() < kChartLines)
        return {false,
                QStringLiteral("勘定科目定義ファイル %1 は %2 行しかありません（%3 行必要です）")
                    .arg(path)
                    .arg(lines.size())
                    .arg(kChartLines)};

    for (int slot = 0; slot < kSlotCount; ++slot) {
        AccountSlot& s = chart.accounts[slot];
        s.name = lines[slot];
        s.opening.clear();
        s.visible = s.name != kHiddenMark;
    }
    for (int group = 0; group < kGroupCount; ++group) {
        GroupLine& g = chart.groups[group];
        g.caption = lines[kSlotCount + 1 + group];
        g.visible = g.caption != kHiddenMark;
    }
    chart.titles = {StatementTitle(0, type), StatementTitle(1, type)};
    chart.slot85NameOffset = 2;
    return {true, {}};
}

}  // namespace tovmira
