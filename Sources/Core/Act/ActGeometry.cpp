#include "Core/Act/ActGeometry.h"

#include <algorithm>

namespace velkin::ActGeometry {

namespace {

// Minimum edges inclusive, maximum edges exclusive.
bool contains(const QRectF& frame, const QPointF& point)
{
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top()
        && point.y() < frame.bottom();
}

} // namespace

std::optional<QPointF> screenPoint(qint64 x, qint64 y, const ComputerState& reading)
{
    for (const ComputerElement& element : reading.elements) {
        if (!(element.frame.width() > 0 && element.screenFrame.width() > 0))
            continue;
        const double scale = element.frame.width() / element.screenFrame.width();
        return QPointF(element.screenFrame.left() + (double(x) - element.frame.left()) / scale,
            element.screenFrame.top() + (double(y) - element.frame.top()) / scale);
    }
    return std::nullopt;
}

std::optional<ActFlight> overlayTarget(const QPointF& point, const QList<Display>& displays)
{
    const auto main = std::find_if(displays.begin(), displays.end(),
        [](const Display& display) { return display.displayFrame.x() == 0 && display.displayFrame.y() == 0; });
    if (main == displays.end())
        return std::nullopt;
    const QPointF flipped(point.x(), main->displayFrame.height() - point.y());
    for (const Display& display : displays) {
        if (contains(display.displayFrame, flipped))
            return ActFlight { flipped, display.displayID };
    }
    return std::nullopt;
}

} // namespace velkin::ActGeometry
