#include "Core/Motion/ShapePath.h"

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

QPointF unit(const QPointF& vector)
{
    const double length = std::hypot(vector.x(), vector.y());
    return length > 0 ? vector / length : QPointF();
}

double dot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

} // namespace

void ShapePath::moveTo(const QPointF& point)
{
    steps.append({ Step::Kind::Move, point, {}, {} });
}

void ShapePath::lineTo(const QPointF& point)
{
    steps.append({ Step::Kind::Line, point, {}, {} });
}

void ShapePath::quadTo(const QPointF& control, const QPointF& point)
{
    steps.append({ Step::Kind::Quad, point, control, {} });
}

void ShapePath::cubicTo(const QPointF& control1, const QPointF& control2, const QPointF& point)
{
    steps.append({ Step::Kind::Cubic, point, control1, control2 });
}

void ShapePath::close()
{
    steps.append({ Step::Kind::Close, {}, {}, {} });
}

void ShapePath::arcTo(const QPointF& corner, const QPointF& next, double radius)
{
    const QPointF back = unit(currentPoint() - corner);
    const QPointF ahead = unit(next - corner);
    const double cosine = std::clamp(dot(back, ahead), -1.0, 1.0);
    // The angle at the corner between the two lines.
    const double angle = std::acos(cosine);
    if (!(radius > 0) || back.isNull() || ahead.isNull() || angle < 1e-9 || M_PI - angle < 1e-9) {
        lineTo(corner);
        return;
    }
    const double reach = radius / std::tan(angle / 2);
    const QPointF start = corner + back * reach;
    const QPointF end = corner + ahead * reach;
    // The arc turns by the supplement of the corner's angle; one cubic
    // follows a circle of up to a half turn closely.
    const double handle = 4.0 / 3.0 * std::tan((M_PI - angle) / 4) * radius;
    lineTo(start);
    cubicTo(start - back * handle, end - ahead * handle, end);
}

void ShapePath::addRoundedRect(const QRectF& rect, double radius)
{
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    moveTo({ rect.left() + r, rect.top() });
    arcTo(rect.topRight(), rect.bottomRight(), r);
    arcTo(rect.bottomRight(), rect.bottomLeft(), r);
    arcTo(rect.bottomLeft(), rect.topLeft(), r);
    arcTo(rect.topLeft(), rect.topRight(), r);
    close();
}

QPointF ShapePath::currentPoint() const
{
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        if (step->kind != Step::Kind::Close)
            return step->to;
        // A closed figure ends where it began.
        for (auto start = step; start != steps.crend(); ++start) {
            if (start->kind == Step::Kind::Move)
                return start->to;
        }
        return {};
    }
    return {};
}

} // namespace velkin
