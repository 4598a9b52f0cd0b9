/*
 * Places each text at an offset from the companion's position. Captions can then be passed through
 * keptInWindow(), which needs both the origin and the position to mirror the offset.
 */
#include "Core/Overlay/BuddyLayout.h"

#include "Core/Wozzles/WozzleBubbleCurve.h"

#include <algorithm>
#include <numbers>

namespace velkin::BuddyLayout {

QPointF labelCentre(QPointF position)
{
    return position + QPointF(14, 22);
}

QPointF textBubbleCentre(QPointF position)
{
    return position + QPointF(bubbleMaxWidth / 2, 40);
}

QPointF agentBubbleOrigin(QPointF position, double windowWidth)
{
    return { WozzleBubbleCurve::originX(position.x(), windowWidth, bubbleMaxWidth), position.y() + 22 };
}

QPointF greetingOrigin(QPointF position)
{
    return position + QPointF(8, 8);
}

QPointF captionOrigin(QPointF position, double drift)
{
    // Splits a 20-point diagonal drift evenly over both axes, about 14.1 points each at full
    // drift.
    const double d = drift * 20 / std::numbers::sqrt2;
    return position + QPointF(10 + d, 14 - d);
}

QPointF quipOrigin(QPointF position)
{
    return position + QPointF(10, 7);
}

QPointF keptInWindow(QPointF origin, QPointF position, double width, double windowWidth)
{
    constexpr double inset = 8;
    if (!(windowWidth > 0))
        return origin;
    double x = origin.x();
    // With position 940, origin 950, width 100 and window 1000, x becomes 940 - 10 - 100 = 830.
    if (x + width + inset > windowWidth)
        x = position.x() - (origin.x() - position.x()) - width;
    // The left inset is applied last, so a text too wide for the window keeps its beginning
    // visible.
    x = std::max(std::min(x, windowWidth - width - inset), inset);
    return { x, origin.y() };
}

} // namespace velkin::BuddyLayout
