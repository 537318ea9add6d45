#include "statements/depreciation_page.h"

#include <algorithm>
#include <optional>

#include "assets/register_carry.h"
#include "platform/dates.h"

namespace tovmira::statements {

namespace {

using namespace tovmira::assets;

// Page 1's 減価償却費, found by its caption: the books' slot 78.
std::optional<std::int64_t> PageOneDepreciation(const Statements& statements) {
    const StatementPage* one = statements.Page(QStringLiteral("1"));
    if (!one) return std::nullopt;
    for (const StatementLine& line : one->lines)
        if (line.caption == u"減価償却費" && !line.amounts.empty()) return line.amounts[0];
    return std::nullopt;
}

QString Detail(const ScheduleRow& row) {
    const Asset& asset = row.asset;
    const YearFigures& figures = row.figures;
    QStringList parts;
    parts << QStringLiteral("数量%1").arg(asset.quantity) << FormatDate(asset.acquired)
          << MethodName(figures.method);
    if (UsesLife(figures.method)) parts << QStringLiteral("%1年").arg(asset.life);
    if (!figures.rate.isEmpty()) parts << figures.rate;
    parts << QStringLiteral("%1/%2月").arg(figures.months).arg(figures.monthsOfYear)
          << QStringLiteral("事業専用%1%").arg(figures.businessPercent);
    return parts.join(u' ');
}

std::vector<std::int64_t> Amounts(const YearFigures& figures, std::int64_t cost) {
    return {cost,          figures.base,     figures.ordinary, figures.special,
            figures.total, figures.expensed, figures.closing};
}

}  // namespace

void AddDepreciationPage(Statements& statements, const Schedule& schedule) {
    StatementPage page;
    page.id = QStringLiteral("3");
    page.title = kDepreciationPageTitle;
    page.columns = {QStringLiteral("取得価額"),
                    QStringLiteral("償却の基礎になる金額"),
                    QStringLiteral("本年分の普通償却費"),
                    QStringLiteral("特別償却費"),
                    QStringLiteral("本年分の償却費合計"),
                    QStringLiteral("本年分の必要経費算入額"),
                    QStringLiteral("未償却残高（期末残高）")};
    std::vector<std::int64_t> total(std::size_t(page.columns.size()), 0);
    for (const ScheduleRow& row : schedule.rows) {
        StatementLine line;
        line.caption = row.asset.name;
        line.detail = Detail(row);
        line.amounts = Amounts(row.figures, row.asset.cost);
        for (std::size_t c = 0; c < total.size(); ++c) total[c] += line.amounts[c];
        page.lines.push_back(std::move(line));
    }
    page.lines.push_back({{}, QStringLiteral("計"), {}, total, {}});

    // After the other parts of page 3, before page 4.
    const auto later = std::find_if(statements.pages.begin(), statements.pages.end(),
                                    [](const StatementPage& p) { return p.id.toInt() > 3; });
    statements.pages.insert(later, std::move(page));

    const std::int64_t expensed = total[5];
    if (const std::optional<std::int64_t> books = PageOneDepreciation(statements)) {
        if (*books != expensed)
            statements.notes << QStringLiteral(
                                    "帳簿の減価償却費（%1円）は減価償却費の計算の必要経費算入額"
                                    "（%2円）と異なります")
                                    .arg(*books)
                                    .arg(expensed);
    }
}

void AddDepreciationPage(Statements& statements, const AssetRegister& assets, BusinessType type) {
    if (assets.assets.empty() || !statements.to.isValid()) return;
    const QDate last = statements.to;
    const int year = last.month() >= assets.firstMonth ? last.year() : last.year() - 1;
    QString problem;
    const AssetRegister atStart = RegisterForYear(assets, type, year, &problem);
    if (!problem.isEmpty()) return;
    AddDepreciationPage(statements,
                        ComputeSchedule(atStart, type, PeriodOfYear(year, assets.firstMonth)));
}

}  // namespace tovmira::statements
