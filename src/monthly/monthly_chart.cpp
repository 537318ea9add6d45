#include "monthly/monthly_chart.h"

#include <algorithm>
#include <cmath>

#include "monthly/grouped_amount.h"
#include "platform/numeric_value.h"
#include "platform/text.h"

namespace tovmira {

namespace {

using drawing::Dot;
using drawing::FilledRect;
using drawing::Polyline;
using drawing::Text;
using H = drawing::Text::Horizontal;
using V = drawing::Text::Vertical;

constexpr quint32 kSalesColor = 0x3b6ea5;
constexpr quint32 kExpensesColor = 0xd9534f;
constexpr quint32 kProfitColor = 0x4f9a4a;
constexpr quint32 kCumulativeColor = 0xe08a1e;
constexpr quint32 kCashColor = 0x2b7bb9;
constexpr quint32 kInk = 0x222222;
constexpr quint32 kGrid = 0xd8d8d8;
constexpr quint32 kAxis = 0x555555;

// A caption without its marks: "○売上高計" gives "売上高".
QString LegendName(const QString& caption, const QString& fallback) {
    QString name = Trim(caption);
    while (!name.isEmpty() && QStringLiteral("■□○〇●◇◆").contains(name.front())) name.remove(0, 1);
    if (name.endsWith(u'計') && name.size() > 2) name.chop(1);
    name = Trim(name);
    return name.isEmpty() ? fallback : name;
}

double Balance(const QString& text) {
    return NumericValue(text);
}

Text Label(QPointF at, const QString& text, double points, H h = H::Left, V v = V::Middle,
           quint32 color = kInk, bool bold = false) {
    Text t;
    t.anchor = at;
    t.text = text;
    t.points = points;
    t.color = color;
    t.horizontal = h;
    t.vertical = v;
    t.bold = bold;
    return t;
}

FilledRect Box(QRectF rect, quint32 color) {
    return {rect.normalized(), color};
}

Polyline Line(QList<QPointF> points, quint32 color, double width, bool dashed = false) {
    Polyline line;
    line.points = std::move(points);
    line.color = color;
    line.width = width;
    line.dashed = dashed;
    return line;
}

struct LegendEntry {
    QString name;
    quint32 color;
    bool line;
};

// The legend right-aligned at the given right edge on one line.
void AddLegend(Drawing& d, double right, double y, const std::vector<LegendEntry>& entries) {
    // Widths are estimated from the cells of the text: a full-width character is
    // about the size of the font, a half-width one half of it.
    const double pointMm = 25.4 / 72;
    double x = right;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        double cells = 0;
        for (QChar c : it->name) cells += c.unicode() < 0x80 ? 0.5 : 1.0;
        const double textWidth = cells * 9 * pointMm;
        x -= textWidth;
        d.Add(Label({x, y}, it->name, 9));
        x -= 6;
        if (it->line) {
            d.Add(Line({{x, y}, {x + 5, y}}, it->color, 0.6));
            d.Add(Dot{{x + 2.5, y}, 0.7, it->color});
        } else {
            d.Add(Box({x + 0.8, y - 1.6, 3.4, 3.2}, it->color));
        }
        x -= 4;
    }
}

// The frame of one chart: its title and legend, the amount axis with its grid, the
// month labels. Returns the plot area and the scale.
struct Plot {
    QRectF area;
    double lo = 0;
    double hi = 1;
    double Y(double value) const {
        return area.bottom() - (value - lo) / (hi - lo) * area.height();
    }
    double Slot(int months) const { return area.width() / std::max(months, 1); }
    double X(int month, int months) const { return area.left() + Slot(months) * (month + 0.5); }
};

Plot AddFrame(Drawing& d, const QRectF& box, const QString& title,
              const std::vector<LegendEntry>& legend, const MonthlySeries& series, double lo,
              double hi) {
    d.Add(Label({box.left(), box.top() + 2.5}, title, 10.5, H::Left, V::Middle, kInk, true));
    AddLegend(d, box.right(), box.top() + 2.5, legend);

    Plot plot;
    const double axisWidth = 24;
    plot.area = QRectF(box.left() + axisWidth, box.top() + 12, box.width() - axisWidth - 2,
                       box.height() - 12 - 10);
    const std::vector<double> ticks = AxisTicks(lo, hi);
    plot.lo = ticks.front();
    plot.hi = ticks.back();
    for (double tick : ticks) {
        const double y = plot.Y(tick);
        d.Add(Line({{plot.area.left(), y}, {plot.area.right(), y}}, tick == 0 ? kAxis : kGrid,
                   tick == 0 ? 0.3 : 0.15));
        d.Add(Label({plot.area.left() - 1.5, y}, GroupedYen(tick), 8, H::Right));
    }
    d.Add(Label({plot.area.left() - 1.5, plot.area.top() - 5}, QStringLiteral("（円）"), 8,
                H::Right));
    d.Add(Line({plot.area.topLeft(), plot.area.bottomLeft()}, kAxis, 0.2));

    const int months = int(series.months.size());
    int previousYear = 0;
    for (int m = 0; m < months; ++m) {
        const QString& text = series.months[m];  // yyyy/mm
        const int year = text.left(4).toInt();
        const int month = text.mid(5, 2).toInt();
        const double x = plot.X(m, months);
        d.Add(Label({x, plot.area.bottom() + 1.2}, QStringLiteral("%1月").arg(month), 8, H::Center,
                    V::Top));
        if (year != previousYear)
            d.Add(Label({x, plot.area.bottom() + 5.2}, QStringLiteral("%1年").arg(year), 7.5,
                        H::Center, V::Top, kAxis));
        previousYear = year;
    }
    return plot;
}

std::pair<double, double> Range(std::initializer_list<const std::vector<double>*> values) {
    double lo = 0;
    double hi = 0;
    for (const std::vector<double>* list : values)
        for (double v : *list) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    return {lo, hi};
}

void AddProfitChart(Drawing& d, const QRectF& box, const MonthlySeries& s) {
    const auto [lo, hi] = Range({&s.sales, &s.expenses, &s.profit, &s.cumulativeProfit});
    const QString cumulativeName = s.profitName + QStringLiteral("の累計");
    const Plot plot = AddFrame(
        d, box,
        s.salesName + QStringLiteral("・費用・") + s.profitName + QStringLiteral("（月別）"),
        {{s.salesName, kSalesColor, false},
         {QStringLiteral("費用"), kExpensesColor, false},
         {s.profitName, kProfitColor, false},
         {cumulativeName, kCumulativeColor, true}},
        s, lo, hi);
    const int months = int(s.months.size());
    const double slot = plot.Slot(months);
    const double bar = slot * 0.24;
    const double zero = plot.Y(0);
    for (int m = 0; m < months; ++m) {
        const double left = plot.area.left() + slot * m + slot * 0.14;
        const std::pair<double, quint32> bars[] = {{s.sales[m], kSalesColor},
                                                   {s.expenses[m], kExpensesColor},
                                                   {s.profit[m], kProfitColor}};
        for (int b = 0; b < 3; ++b) {
            const double top = plot.Y(bars[b].first);
            d.Add(Box(QRectF(left + bar * b, std::min(top, zero), bar, std::fabs(zero - top)),
                      bars[b].second));
        }
    }
    QList<QPointF> points;
    for (int m = 0; m < months; ++m)
        points.append(QPointF(plot.X(m, months), plot.Y(s.cumulativeProfit[m])));
    d.Add(Line(points, kCumulativeColor, 0.6));
    for (const QPointF& p : points) d.Add(Dot{p, 0.8, kCumulativeColor});
}

void AddCashChart(Drawing& d, const QRectF& box, const MonthlySeries& s) {
    auto [lo, hi] = Range({&s.cash});
    const Plot plot = AddFrame(d, box, QStringLiteral("現金・預金の月末残高"),
                               {{QStringLiteral("現金・預金残高"), kCashColor, true}}, s, lo, hi);
    const int months = int(s.months.size());
    QList<QPointF> points;
    for (int m = 0; m < months; ++m) points.append(QPointF(plot.X(m, months), plot.Y(s.cash[m])));
    d.Add(Line(points, kCashColor, 0.6));
    // The figures stand above their points where the months leave room for them.
    const bool figures = plot.Slot(months) >= 16;
    for (int m = 0; m < months; ++m) {
        d.Add(Dot{points[m], 0.8, kCashColor});
        if (figures)
            d.Add(Label({points[m].x(), points[m].y() - 1.5}, GroupedYen(s.cash[m]), 7, H::Center,
                        V::Bottom));
    }
}

}  // namespace

MonthlySeries ChartSeries(const MonthlyTable& table) {
    MonthlySeries s;
    const AccountChart* captions = table.monthEnds.empty() ? nullptr : &table.monthEnds.front();
    s.salesName =
        LegendName(captions ? captions->groups[2].caption : QString(), QStringLiteral("売上高"));
    s.profitName = LegendName(captions ? captions->groups[9].caption : QString(),
                              QStringLiteral("当期純損益"));
    for (int m = 0; m < table.monthCount; ++m) {
        const AccountChart& moved = table.movements[m];
        const AccountChart& end = table.monthEnds[m];
        s.months.append(table.MonthText(m));
        s.sales.push_back(Balance(moved.groups[2].balance));
        s.expenses.push_back(Balance(moved.groups[3].balance) + Balance(moved.groups[4].balance) +
                             Balance(moved.accounts[81].balance) +
                             Balance(moved.accounts[83].balance) +
                             Balance(moved.accounts[84].balance));
        s.profit.push_back(Balance(moved.groups[9].balance));
        s.cumulativeProfit.push_back(Balance(end.groups[9].balance));
        double cash = 0;
        for (int slot = 0; slot <= 5; ++slot) cash += Balance(end.accounts[slot].balance);
        s.cash.push_back(cash);
    }
    return s;
}

std::vector<double> AxisTicks(double lo, double hi) {
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
    if (hi - lo < 1) hi = lo + 1;
    const double raw = (hi - lo) / 6;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= raw) break;
    }
    std::vector<double> ticks;
    const long long first = std::llround(std::floor(lo / step + 1e-9));
    const long long last = std::llround(std::ceil(hi / step - 1e-9));
    for (long long i = first; i <= last; ++i) ticks.push_back(double(i) * step);
    return ticks;
}

Drawing DrawMonthlyCharts(const MonthlySeries& series, const QString& title, QSizeF size) {
    Drawing d;
    d.bounds = QRectF(QPointF(0, 0), size);
    d.Add(Label({0, 3}, title, 12, H::Left, V::Middle, kInk, true));
    if (series.months.isEmpty()) {
        d.Add(Label({size.width() / 2, size.height() / 2}, QStringLiteral("仕訳がありません"), 11,
                    H::Center));
        return d;
    }
    const double top = 10;
    const double gap = 6;
    const double rest = size.height() - top - gap;
    AddProfitChart(d, QRectF(0, top, size.width(), rest * 0.6), series);
    AddCashChart(d, QRectF(0, top + rest * 0.6 + gap, size.width(), rest * 0.4), series);
    return d;
}

}  // namespace tovmira
