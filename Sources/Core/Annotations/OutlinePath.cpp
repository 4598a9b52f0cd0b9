#include "Core/Annotations/OutlinePath.h"

#include "Core/Support/Overloaded.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkin::OutlinePath {

namespace {

constexpr double degrees = std::numbers::pi / 180;

// SplitMix64: the same seed gives the same draws in the same order.
class Generator {
public:
    explicit Generator(quint64 seed) : m_state(seed) { }

    // -1 <= r < 1.
    double nextSigned() { return 2 * nextUnit() - 1; }

private:
    double nextUnit() { return double(next() >> 11) * 0x1.0p-53; }

    quint64 next()
    {
        m_state += 0x9E3779B97F4A7C15ULL;
        quint64 z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    quint64 m_state;
};

Polyline circle(const QRectF& rect, Generator& random)
{
    const QRectF grown = rect.adjusted(-8, -8, 8, 8);
    const QPointF centre = grown.center();
    const double a = grown.width() / 2;
    const double b = grown.height() / 2;
    Polyline points;
    for (int i = 0; i < 7; ++i) {
        const double r1 = random.nextSigned();
        const double r2 = random.nextSigned();
        const double angle = (i * 360.0 / 7 + 135 + 8 * r1) * degrees;
        const double factor = 1 + 0.06 * r2;
        points.append({ centre.x() + a * factor * std::cos(angle), centre.y() + b * factor * std::sin(angle) });
    }
    points.append(points.first());
    return points;
}

Polyline loop(const QRectF& rect, Generator& random)
{
    const double phase1 = std::numbers::pi * random.nextSigned();
    const double phase2 = std::numbers::pi * random.nextSigned();
    const QPointF centre = rect.center();
    const double a = rect.width() / 2;
    const double b = rect.height() / 2;
    Polyline points;
    for (int i = 0; i <= 64; ++i) {
        const double t = i / 64.0;
        const double theta = (-90 - 390 * t) * degrees;
        const double wobble = 1 + 0.02 * std::sin(phase1 + 2 * theta) + 0.015 * std::sin(phase2 + 3 * theta) + 0.06 * t;
        points.append({ centre.x() + a * wobble * std::cos(theta), centre.y() + b * wobble * std::sin(theta) });
    }
    return points;
}

Polyline box(const QRectF& rect, Generator& random)
{
    const QRectF grown = rect.adjusted(-boxGrowth, -boxGrowth, boxGrowth, boxGrowth);
    const QPointF corners[] = { { grown.left(), grown.bottom() }, { grown.left(), grown.top() },
                                { grown.right(), grown.top() }, { grown.right(), grown.bottom() } };
    Polyline points;
    for (const QPointF& corner : corners) {
        const double r1 = random.nextSigned();
        const double r2 = random.nextSigned();
        points.append(corner + QPointF(2 * r1, 2 * r2));
    }
    points.append(points.first());
    return points;
}

QList<Polyline> arrow(QPointF from, QPointF to)
{
    const double alpha = std::atan2(to.y() - from.y(), to.x() - from.x());
    const auto barb = [&](double turn) {
        const double angle = alpha + turn * degrees;
        return Polyline { to - 14 * QPointF(std::cos(angle), std::sin(angle)), to };
    };
    return { Polyline { from, to }, barb(-28), barb(28) };
}

QList<Polyline> underline(QPointF start, double width)
{
    const double perSegment = width / 6;
    // Only a degenerate capture gives a width that is not a finite number.
    if (!std::isfinite(perSegment))
        return {};
    const double whole = std::trunc(perSegment);
    const int segments = whole >= 2 ? int(std::min<double>(whole, maximumUnderlineSegments)) : 1;
    Polyline points;
    for (int i = 0; i <= segments; ++i) {
        const double u = double(i) / segments;
        points.append({ start.x() + width * u, start.y() + 3 + std::sin(4 * std::numbers::pi * u) });
    }
    return { points };
}

// The first polyline of a circle or a box, the shapes that glide.
std::optional<Polyline> glidingOutline(const AnnotationShape& shape, quint64 seed)
{
    const bool glides = std::holds_alternative<AnnotationShape::Circle>(shape.value)
        || std::holds_alternative<AnnotationShape::Box>(shape.value);
    if (!glides)
        return std::nullopt;
    const auto lines = polylines(shape, seed);
    if (lines.isEmpty() || lines.first().size() <= 2)
        return std::nullopt;
    return lines.first();
}

} // namespace

QList<Polyline> polylines(const AnnotationShape& shape, quint64 seed)
{
    Generator random(seed);
    return std::visit(Overloaded {
                          [&](const AnnotationShape::Circle& c) { return QList<Polyline> { circle(c.rect, random) }; },
                          [&](const AnnotationShape::Loop& l) { return QList<Polyline> { loop(l.rect, random) }; },
                          [&](const AnnotationShape::Box& b) { return QList<Polyline> { box(b.rect, random) }; },
                          [](const AnnotationShape::Arrow& a) { return arrow(a.from, a.to); },
                          [](const AnnotationShape::Underline& u) { return underline(u.start, u.width); },
                      },
                      shape.value);
}

QPointF startPoint(const AnnotationShape& shape, quint64 seed)
{
    const auto lines = polylines(shape, seed);
    if (lines.isEmpty() || lines.first().isEmpty())
        return {};
    return lines.first().first();
}

std::optional<QPointF> glideEnd(const AnnotationShape& shape, quint64 seed)
{
    const auto outline = glidingOutline(shape, seed);
    if (!outline)
        return std::nullopt;
    const Polyline& points = *outline;
    QPointF centre;
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        centre += points[i];
    centre /= double(points.size() - 1);

    const QPointF first = points.first();
    const QPointF last = points[points.size() - 2];
    const QPointF side = last - first;
    const QPointF along = first + side * (2.0 / 3);
    const double length = std::hypot(side.x(), side.y());
    if (length <= 0.001)
        return along + QPointF(0, glideDistance);
    QPointF normal = QPointF(side.y(), -side.x()) / length;
    if (QPointF::dotProduct(along - centre, normal) < 0)
        normal = -normal;
    return along + glideDistance * normal;
}

std::optional<double> glideHeading(const AnnotationShape& shape, quint64 seed)
{
    const auto outline = glidingOutline(shape, seed);
    if (!outline)
        return std::nullopt;
    const QPointF first = outline->first();
    const QPointF last = (*outline)[outline->size() - 2];
    return std::atan2(last.y() - first.y(), last.x() - first.x()) / degrees + 90;
}

QPointF labelCentre(const AnnotationShape& shape, quint64 seed, const QSizeF& labelSize, const QRectF& bounds)
{
    QPointF candidate;
    if (const auto* a = std::get_if<AnnotationShape::Arrow>(&shape.value)) {
        candidate = { a->from.x(), a->from.y() - 20 };
    } else if (const auto* u = std::get_if<AnnotationShape::Underline>(&shape.value)) {
        candidate = { u->start.x() + u->width / 2, u->start.y() + 23 };
    } else {
        bool any = false;
        double minX = 0, maxX = 0, minY = 0;
        for (const Polyline& line : polylines(shape, seed)) {
            for (const QPointF& point : line) {
                minX = any ? std::min(minX, point.x()) : point.x();
                maxX = any ? std::max(maxX, point.x()) : point.x();
                minY = any ? std::min(minY, point.y()) : point.y();
                any = true;
            }
        }
        candidate = { (minX + maxX) / 2, minY - 35 };
    }
    // When the bounds are too small for the label, the maximum side wins.
    const double hx = labelSize.width() / 2 + 8;
    const double hy = labelSize.height() / 2 + 8;
    return { std::min(bounds.right() - hx, std::max(candidate.x(), bounds.left() + hx)),
             std::min(bounds.bottom() - hy, std::max(candidate.y(), bounds.top() + hy)) };
}

} // namespace velkin::OutlinePath
