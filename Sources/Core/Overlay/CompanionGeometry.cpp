/*
 * Computes the companion's resting, flying and entry points, each limited to the display in its
 * own way. The rest point keeps the whole glyph inside, while clampedInto() and homecomingEntry()
 * let the centre reach the very edge.
 */
#include "Core/Overlay/CompanionGeometry.h"

#include "Core/Overlay/BuddyGlyphRules.h"
#include "Core/Support/DesignTokens.h"

#include <algorithm>
#include <cmath>

namespace velkin::CompanionGeometry {

// Side / sqrt(3) is the distance from an equilateral triangle's centroid to its corners.
const double glyphReach = DesignTokens::buddyTriangleSize / std::sqrt(3.0) + BuddyGlyphRules::glyphGlowRadius;

namespace {

// `centre` on one axis, kept far enough inside [0, extent] for the glyph.
double keptWhole(double centre, double extent)
{
    // On a display smaller than two reaches the upper bound is raised to the lower one, since
    // std::clamp requires them in order.
    return std::clamp(centre, glyphReach, std::max(extent - glyphReach, glyphReach));
}

} // namespace

QPointF restPoint(QPointF pointer, QSizeF display)
{
    const QPointF beside = pointer + DesignTokens::buddyCursorOffset;
    return { keptWhole(beside.x(), display.width()), keptWhole(beside.y(), display.height()) };
}

QPointF besideTarget(QPointF point, QSizeF display)
{
    // The far limit is applied last and wins on a display under 40 points across.
    return { std::min(display.width() - besideInset, std::max(besideInset, point.x() + 8)),
             std::min(display.height() - besideInset, std::max(besideInset, point.y() + 12)) };
}

QPointF clampedInto(QPointF point, QSizeF display)
{
    // A negative extent counts as 0, which keeps the clamp's bounds in order.
    return { std::clamp(point.x(), 0.0, std::max(display.width(), 0.0)),
             std::clamp(point.y(), 0.0, std::max(display.height(), 0.0)) };
}

QPointF homecomingEntry(QPointF rest, double displayWidth)
{
    return { std::min(displayWidth, std::max(0.0, rest.x())), 0 };
}

QPointF besideOutlineStart(QPointF start)
{
    return start + QPointF(-14, 14);
}

bool hasLeftParkedSpot(QPointF parkedAt, QPointF pointer)
{
    return std::hypot(pointer.x() - parkedAt.x(), pointer.y() - parkedAt.y()) > parkedTolerance;
}

} // namespace velkin::CompanionGeometry
