#include "Core/Overlay/FollowPacing.h"

namespace velkin::FollowPacing {

double interval(int stillLooks, bool isHighlighting)
{
    return !isHighlighting && stillLooks >= stillLooksBeforeResting ? restingInterval : quickInterval;
}

} // namespace velkin::FollowPacing
