#include "Core/HomeLayout/WozzleViewMotion.h"

namespace velkin {

bool WozzleViewMotion::isStill() const
{
    return mood == WozzleMood::Idle || reduceMotion || systemReduceMotion || isHeld;
}

std::optional<double> WozzleViewMotion::frameInterval() const
{
    if (isStill())
        return std::nullopt;
    return WozzleMoodMotion::frameInterval(mood, pixels);
}

WozzlePose WozzleViewMotion::pose(double time) const
{
    if (isStill())
        return WozzleMoodMotion::pose(mood, 0, true);
    return WozzleMoodMotion::pose(mood, time, false);
}

double WozzleViewMotion::eyeOpenness(const WozzlePose& pose, bool eyesClosed)
{
    return eyesClosed ? 0.1 : pose.eyeOpenness;
}

double WozzleViewMotion::bobDrop(const WozzlePose& pose, double size)
{
    return size * pose.bob / 52;
}

} // namespace velkin
