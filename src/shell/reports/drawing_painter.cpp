#include "shell/reports/drawing_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "shell/reports/fixed_pitch_font.h"

namespace tovmira {

namespace {

QColor Color(quint32 rgb) {
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

class Painter {
public:
    Painter(QPainter& painter, QPointF origin, double unitsPerMm)
        : p_(painter), origin_(origin), k_(unitsPerMm) {}

    QPointF At(QPointF mm) const { return origin_ + mm * k_; }

    void operator()(const drawing::FilledRect& r) {
        p_.fillRect(QRectF(At(r.rect.topLeft()), r.rect.size() * k_), Color(r.color));
    }
    void operator()(const drawing::Polyline& line) {
        QPen pen(Color(line.color), line.width * k_, line.dashed ? Qt::DashLine : Qt::SolidLine,
                 Qt::RoundCap, Qt::RoundJoin);
        p_.setPen(pen);
        p_.setBrush(Qt::NoBrush);
        QPolygonF points;
        for (const QPointF& point : line.points) points.append(At(point));
        p_.drawPolyline(points);
    }
    void operator()(const drawing::Dot& dot) {
        p_.setPen(Qt::NoPen);
        p_.setBrush(Color(dot.color));
        p_.drawEllipse(At(dot.center), dot.radius * k_, dot.radius * k_);
    }
    void operator()(const drawing::Text& text) {
        QFont font(FixedPitchJapaneseFamily());
        font.setPixelSize(std::max(1, int(std::lround(text.points * 25.4 / 72 * k_))));
        font.setBold(text.bold);
        p_.setFont(font);
        p_.setPen(Color(text.color));
        const QFontMetricsF metrics(font, p_.device());
        const QPointF anchor = At(text.anchor);
        double x = anchor.x();
        const double width = metrics.horizontalAdvance(text.text);
        if (text.horizontal == drawing::Text::Horizontal::Center) x -= width / 2;
        if (text.horizontal == drawing::Text::Horizontal::Right) x -= width;
        const double height = metrics.ascent() + metrics.descent();
        double top = anchor.y();
        if (text.vertical == drawing::Text::Vertical::Middle) top -= height / 2;
        if (text.vertical == drawing::Text::Vertical::Bottom) top -= height;
        p_.drawText(QPointF(x, top + metrics.ascent()), text.text);
    }

private:
    QPainter& p_;
    QPointF origin_;
    double k_;
};

}  // namespace

void PaintDrawing(QPainter& painter, const Drawing& picture, QPointF origin, double unitsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Painter paint(painter, origin, unitsPerMm);
    for (const drawing::Shape& shape : picture.shapes) std::visit(paint, shape);
    painter.restore();
}

}  // namespace tovmira
