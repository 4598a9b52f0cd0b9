#pragma once

#include <QPainterPath>
#include <QRectF>

// The outlines the mascots are drawn from, each a path for a rectangle
// (origin top-left, y down).
namespace velkin {

// The cloud silhouette: a body and ten puffs, all ellipses wound the same
// way, so that filling the path fills their union.
struct CloudShape {
    static QPainterPath path(const QRectF& rect);
};

// An open two-segment arc from the bottom corners up to the middle, `lift`
// of the height high: 0 is a flat line along the bottom, 1 peaks on the top
// edge, more rises above the rectangle and less than 0 dips below it.
struct EyeArc {
    double lift = 0;

    QPainterPath path(const QRectF& rect) const;
};

// An upward triangle.
struct SpikeShape {
    static QPainterPath path(const QRectF& rect);
};

} // namespace velkin
