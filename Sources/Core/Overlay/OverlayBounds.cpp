/*
 * Checks and clamps annotation shapes before they are drawn. `fitted` first rejects a shape with a
 * number that is not finite, then pulls its points inside the limit. The order matters because
 * clamping a NaN leaves it a NaN.
 */
#include "Core/Overlay/OverlayBounds.h"

#include "Core/Support/Overloaded.h"

#include <algorithm>
#include <cmath>

namespace velkin::OverlayBounds {

namespace {

double limited(double value)
{
    return std::clamp(value, -coordinateLimit, coordinateLimit);
}

QPointF limited(QPointF point)
{
    return { limited(point.x()), limited(point.y()) };
}

bool isFinite(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// Clamps the two corners instead of the size, so the far edge obeys the limit too: x 16000 with
// width 1000 becomes 16000 to 16384, a width of 384. Normalizing first turns a negative size into
// a positive one.
QRectF limited(const QRectF& rect)
{
    const QRectF normal = rect.normalized();
    return QRectF(limited(normal.topLeft()), limited(normal.bottomRight()));
}

} // namespace

bool isFinite(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

std::optional<AnnotationShape> fitted(const AnnotationShape& shape)
{
    using Result = std::optional<AnnotationShape>;
    // The visitor's branches must share one return type, hence the explicit `Result` in each.
    return std::visit(
        Overloaded {
            [](const AnnotationShape::Circle& c) {
                return isFinite(c.rect) ? Result(AnnotationShape { AnnotationShape::Circle { limited(c.rect) } }) : std::nullopt;
            },
            [](const AnnotationShape::Loop& l) {
                return isFinite(l.rect) ? Result(AnnotationShape { AnnotationShape::Loop { limited(l.rect) } }) : std::nullopt;
            },
            [](const AnnotationShape::Box& b) {
                return isFinite(b.rect) ? Result(AnnotationShape { AnnotationShape::Box { limited(b.rect) } }) : std::nullopt;
            },
            [](const AnnotationShape::Arrow& a) {
                if (!isFinite(a.from) || !isFinite(a.to))
                    return Result();
                return Result(AnnotationShape { AnnotationShape::Arrow { limited(a.from), limited(a.to) } });
            },
            [](const AnnotationShape::Underline& u) {
                if (!isFinite(u.start) || !std::isfinite(u.width))
                    return Result();
                const QPointF start = limited(u.start);
                // The width is measured again from the clamped end, and keeps its sign. A start of
                // 20000 with width -5000 becomes 16384 with its end at 11384, so the width is
                // still -5000.
                const double end = limited(start.x() + u.width);
                return Result(AnnotationShape { AnnotationShape::Underline { start, end - start.x() } });
            },
        },
        shape.value);
}

} // namespace velkin::OverlayBounds
