#include "assets/schedule_csv.h"

#include "platform/dates.h"

namespace tovmira::assets {

namespace {

QString Yen(std::int64_t amount) {
    return QString::number(amount);
}

QString Line(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) line += u',';
        AppendCsvField(line, fields[i]);
    }
    return line;
}

}  // namespace

void AppendCsvField(QString& line, QStringView text) {
    bool quote = false;
    for (QChar c : text)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') quote = true;
    if (!quote) {
        line += text;
        return;
    }
    line += u'"';
    for (QChar c : text) {
        if (c == u'"') line += u'"';
        line += c;
    }
    line += u'"';
}

QStringList ScheduleHeader(const Schedule& schedule) {
    if (schedule.type == kIndividual)
        return {"減価償却資産の名称等",
                "面積又は数量",
                "取得年月日",
                "取得価額",
                "償却の基礎になる金額",
                "償却方法",
                "耐用年数",
                "償却率又は改定償却率",
                "本年中の償却期間",
                "本年分の普通償却費",
                "特別償却費",
                "本年分の償却費合計",
                "事業専用割合",
                "本年分の必要経費算入額",
                "未償却残高（期末残高）",
                "摘要"};
    return {"種類",           "資産の名称",       "数量",
            "取得年月日",     "取得価額",         "償却の基礎になる金額",
            "償却方法",       "耐用年数",         "償却率又は改定償却率",
            "当期の償却期間", "当期の普通償却額", "特別償却額",
            "当期償却額計",   "期末帳簿価額",     "摘要"};
}

QStringList ScheduleFields(const Schedule& schedule, const ScheduleRow& row) {
    const bool individual = schedule.type == kIndividual;
    const Asset& asset = row.asset;
    const YearFigures& figures = row.figures;
    QStringList fields;
    if (!individual) fields << asset.kind;
    fields << asset.name << QString::number(asset.quantity) << FormatDate(asset.acquired)
           << Yen(asset.cost) << Yen(figures.base) << MethodName(figures.method)
           << (UsesLife(figures.method) ? QString::number(asset.life) : QString()) << figures.rate
           << QStringLiteral("%1/%2").arg(figures.months).arg(figures.monthsOfYear)
           << Yen(figures.ordinary) << Yen(figures.special) << Yen(figures.total);
    if (individual) fields << QString::number(figures.businessPercent) << Yen(figures.expensed);
    fields << Yen(figures.closing) << figures.remarks.join(u' ');
    return fields;
}

QStringList ScheduleCsvLines(const Schedule& schedule) {
    QStringList lines;
    lines << Line(ScheduleHeader(schedule));
    for (const ScheduleRow& row : schedule.rows) lines << Line(ScheduleFields(schedule, row));
    return lines;
}

}  // namespace tovmira::assets
