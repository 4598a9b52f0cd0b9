#include "Core/Walkthrough/WalkthroughClick.h"

#include "Core/Coordinates/CoordinateMapper.h"

namespace velkin {

std::optional<WalkthroughClick> WalkthroughClick::place(const QPointF& global, const QList<DisplayCapture>& captures)
{
    for (qsizetype index = 0; index < captures.size(); ++index) {
        const QRectF& frame = captures[index].displayFrame;
        if (global.x() >= frame.left() && global.x() < frame.right() && global.y() >= frame.top()
            && global.y() < frame.bottom())
            return WalkthroughClick { CoordinateMapper::screenshotPoint(global, captures[index]), int(index) + 1 };
    }
    return std::nullopt;
}

} // namespace velkin
