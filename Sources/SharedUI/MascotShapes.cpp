/*
 * Builds the mascot outlines by scaling fixed proportions to the given rectangle, so one shape
 * serves every size.
 */
#include "SharedUI/MascotShapes.h"

#include <array>

namespace velkin {

namespace {

struct Puff {
    // Centre as shares of the width and height, radius as a share of the width.
    double x;
    double y;
    double radius;
};

constexpr std::array<Puff, 10> puffs { {
    { 0.14, 0.52, 0.14 },
    { 0.22, 0.30, 0.15 },
    { 0.40, 0.18, 0.17 },
    { 0.60, 0.18, 0.17 },
    { 0.78, 0.30, 0.15 },
    { 0.86, 0.52, 0.14 },
    { 0.78, 0.74, 0.13 },
    { 0.60, 0.82, 0.13 },
    { 0.40, 0.82, 0.13 },
    { 0.22, 0.74, 0.13 },
} };

} // namespace

QPainterPath CloudShape::path(const QRectF& rect)
{
    const double w = rect.width();
    const double h = rect.height();
    QPainterPath path;
    // The ellipses overlap; the default odd-even rule would leave holes where two of them meet.
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(rect.adjusted(0.08 * w, 0.10 * h, -0.08 * w, -0.10 * h));
    for (const Puff& puff : puffs) {
        const QPointF centre(rect.x() + puff.x * w, rect.y() + puff.y * h);
        // Radii follow the width even vertically, so a flat rectangle is overshot: in one of 100
        // by 74 the top puffs centre at y 13.32 with a vertical radius of 15.3 and rise about 2
        // above it.
        const double radius = puff.radius * w;
        path.addEllipse(centre, radius, 0.9 * radius);
    }
    return path;
}

QPainterPath EyeArc::path(const QRectF& rect) const
{
    QPainterPath path(rect.bottomLeft());
    path.lineTo(rect.center().x(), rect.bottom() - lift * rect.height());
    path.lineTo(rect.bottomRight());
    return path;
}

QPainterPath SpikeShape::path(const QRectF& rect)
{
    QPainterPath path(QPointF(rect.center().x(), rect.top()));
    path.lineTo(rect.bottomRight());
    path.lineTo(rect.bottomLeft());
    path.closeSubpath();
    return path;
}

} // namespace velkin
