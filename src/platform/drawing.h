#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <variant>
#include <vector>

namespace tovmira {

// A picture made of a few plain shapes, laid out once and drawn alike on the
// screen and on paper. Lengths are millimetres from the picture's top left corner;
// colours are 0xRRGGBB.
namespace drawing {

struct FilledRect {
    QRectF rect;
    quint32 color = 0;
};

struct Polyline {
    QList<QPointF> points;
    quint32 color = 0;
    double width = 0.2;
    bool dashed = false;
};

struct Dot {
    QPointF center;
    double radius = 0.6;
    quint32 color = 0;
};

// A text whose anchor point is the given corner or middle of its box.
struct Text {
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };
    QPointF anchor;
    QString text;
    double points = 9;  // font size
    quint32 color = 0;
    Horizontal horizontal = Horizontal::Left;
    Vertical vertical = Vertical::Middle;
    bool bold = false;
};

using Shape = std::variant<FilledRect, Polyline, Dot, Text>;

}  // namespace drawing

// The shapes in the order they are drawn, later ones over earlier ones.
struct Drawing {
    QRectF bounds;  // the picture's own size, from (0, 0)
    std::vector<drawing::Shape> shapes;

    template <typename S>
    void Add(S shape) {
        shapes.emplace_back(std::move(shape));
    }
    // The texts, in order, for checking what a picture says.
    QStringList Texts() const;
};

}  // namespace tovmira
