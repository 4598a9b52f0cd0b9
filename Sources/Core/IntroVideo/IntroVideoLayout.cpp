#include "Core/IntroVideo/IntroVideoLayout.h"

#include "Core/IntroVideo/IntroVideoTiming.h"

#include <algorithm>
#include <cmath>

namespace velkin::IntroVideoLayout {

namespace {

// The countdown line and its gap under the bubble.
constexpr double belowBubble = countdownGap + countdownHeight;

} // namespace

QRectF bubbleFrame(QPointF cursor, const QRectF& screenFrame)
{
    const QRectF area = screenFrame.adjusted(edgeMargin, edgeMargin, -edgeMargin, -edgeMargin);
    const double areaTop = area.y() + area.height();
    // The right-edge bound wins on a screen narrower than the bubble, the top
    // bound on one too low for it.
    const double left = std::min(std::max(cursor.x() + offset.x(), area.x()), area.x() + area.width() - bubbleSize.width());
    const double top = std::min(std::max(cursor.y() - offset.y(), area.y() + bubbleSize.height() + belowBubble), areaTop);
    return { left, top - bubbleSize.height(), bubbleSize.width(), bubbleSize.height() };
}

QRectF windowFrame(const QRectF& bubble)
{
    return { bubble.x() - shadowInset, bubble.y() - belowBubble - shadowInset, bubble.width() + 2 * shadowInset,
        bubble.height() + belowBubble + 2 * shadowInset };
}

double followFraction(double dt)
{
    if (!(dt > 0))
        return 0;
    return 1 - std::exp(-dt / IntroVideoTiming::followTau);
}

QPointF follow(QPointF from, QPointF to, double dt)
{
    const QPointF moved = from + (to - from) * followFraction(dt);
    const QPointF rest = to - moved;
    return std::hypot(rest.x(), rest.y()) < 0.5 ? to : moved;
}

} // namespace velkin::IntroVideoLayout
