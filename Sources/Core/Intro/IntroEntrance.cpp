#include "Core/Intro/IntroEntrance.h"

#include <algorithm>

namespace velkin {

IntroEntrance::Pose IntroEntrance::pose(std::optional<double> elapsed) const
{
    if (!elapsed)
        return {};
    const double p = (*elapsed - delay) / duration;
    // Not a number (a zero duration at its start) counts as not begun.
    const double rest = p > 0 ? 1 - std::min(p, 1.0) : 1;
    const double e = 1 - rest * rest;
    return { e, fromScale + (1 - fromScale) * e, (1 - e) * rise };
}

} // namespace velkin
