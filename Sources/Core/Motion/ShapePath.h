#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

namespace velkin {

// An outline of straight lines and curves in points, y down: the form in
// which the pure rules describe a shape, so that a view can paint it and a
// test can read it step by step. Curves are Bézier segments; an arc is a
// cubic close to the circle.
struct ShapePath {
    struct Step {
        enum class Kind { Move, Line, Quad, Cubic, Close };

        Kind kind = Kind::Move;
        QPointF to;
        // The control point of a quadratic curve, or the first of a cubic.
        QPointF control1;
        QPointF control2;

        bool operator==(const Step&) const = default;
    };

    QList<Step> steps;

    void moveTo(const QPointF& point);
    void lineTo(const QPointF& point);
    void quadTo(const QPointF& control, const QPointF& point);
    void cubicTo(const QPointF& control1, const QPointF& control2, const QPointF& point);
    void close();

    // A corner rounded by a circle of `radius` that touches the line from
    // the current point to `corner` and the line from `corner` to `next`: a
    // line to the first touching point, then the arc. A radius of 0, or
    // three points on one line, draw a line to `corner` instead.
    void arcTo(const QPointF& corner, const QPointF& next, double radius);

    // A closed rectangle, clockwise from its top-left corner, whose corners
    // are quarter circles of `radius` (held to half the shorter side).
    void addRoundedRect(const QRectF& rect, double radius);

    // Where the last step ended; the origin before the first.
    QPointF currentPoint() const;

    bool operator==(const ShapePath&) const = default;
};

} // namespace velkin
