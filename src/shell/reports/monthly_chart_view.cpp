#include "shell/reports/monthly_chart_view.h"

#include <QPainter>

#include "monthly/monthly_chart.h"
#include "monthly/monthly_form.h"
#include "shell/reports/drawing_painter.h"

namespace tovmira {

MonthlyChartView::MonthlyChartView(const MonthlyForm& form, QWidget* parent)
    : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("MonthlyChart"));
    setMinimumSize(640, 420);
}

void MonthlyChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const double pixelsPerMm = logicalDpiX() / 25.4;
    const double margin = 12;
    const QSizeF size((width() - 2 * margin) / pixelsPerMm, (height() - 2 * margin) / pixelsPerMm);
    PaintDrawing(painter, DrawMonthlyCharts(form_.series(), form_.ChartTitle(), size),
                 QPointF(margin, margin), pixelsPerMm);
}

}  // namespace tovmira
