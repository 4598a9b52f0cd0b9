#include "Core/HomeLayout/WozzleViewMotion.h"

#include <cmath>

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
    WozzlePose pose = WozzleMoodMotion::pose(mood, time, false);
    // A head scaled about its middle moves its rim by (scale - 1) times half
    // its pixels: on a grid of an eighth of a pixel there, the frames of a
    // slow breath draw heads drawn before, which a view may keep.
    if (pixels > 0) {
        const double steps = rimSteps * pixels / 2;
        pose.scale = 1 + std::round((pose.scale - 1) * steps) / steps;
    }
    return pose;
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
