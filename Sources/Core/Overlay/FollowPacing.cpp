/*
 * The 30th still look in a row begins the rest; highlighting overrides the count however high it
 * is.
 */
#include "Core/Overlay/FollowPacing.h"

namespace velkin::FollowPacing {

bool rests(int stillLooks, bool isHighlighting)
{
    return !isHighlighting && stillLooks >= stillLooksBeforeResting;
}

double interval(int stillLooks, bool isHighlighting)
{
    return rests(stillLooks, isHighlighting) ? restingInterval : quickInterval;
}

} // namespace velkin::FollowPacing
