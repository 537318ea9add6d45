#include "statements/breakdown_pages.h"

#include "statements/page_builder.h"

namespace tovmira::statements {

namespace {

std::int64_t AddRows(PageBuilder& page, const std::vector<BreakdownRow>& rows) {
    std::int64_t sum = 0;
    int number = 0;
    for (const BreakdownRow& row : rows) {
        page.AddRow(QString::number(++number), row.name, {row.amount}, {}, row.detail);
        sum += row.amount;
    }
    return sum;
}

}  // namespace

void AddWageBreakdown(Statements& out, const QString& page, const QString& title,
                      const std::vector<BreakdownRow>& rows, std::int64_t bookAmount,
                      const std::vector<int>& sources) {
    PageBuilder builder(out, page, title, {QStringLiteral("支給額")});
    const std::int64_t entered = AddRows(builder, rows);
    if (bookAmount != entered)
        builder.Add({}, QStringLiteral("その他"), bookAmount - entered, sources);
    builder.Add({}, QStringLiteral("計"), bookAmount, sources);
}

void AddEnteredBreakdown(Statements& out, const QString& page, const QString& title,
                         const std::vector<BreakdownRow>& rows) {
    PageBuilder builder(out, page, title, {QStringLiteral("必要経費算入額")});
    builder.Add({}, QStringLiteral("計"), AddRows(builder, rows));
}

}  // namespace tovmira::statements
