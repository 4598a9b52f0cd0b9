#include "Core/Intro/IntroFlightPath.h"

#include "Core/HomeLayout/Easing.h"

#include <algorithm>

namespace velkin {

IntroFlightFrame IntroFlightPath::frame(double time, QPointF from, QPointF to)
{
    const double p = Easing::progress(time, duration);
    const double streak = time >= 0 && time < streakSeconds ? std::min(time / 0.02, 1.0) * streakMaximum : 0;
    return {
        .position = from + (to - from) * (p * p * p),
        .width = 34 - 6 * p,
        .rotationDegrees = p < 0.6 ? 0 : (p - 0.6) * -20 / 0.4,
        .streakLength = streak,
    };
}

} // namespace velkin
