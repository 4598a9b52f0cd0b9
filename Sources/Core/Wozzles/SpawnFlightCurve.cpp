#include "Core/Wozzles/SpawnFlightCurve.h"

#include <algorithm>

namespace velkin::SpawnFlightCurve {

SpawnFlightFrame frame(double time, const QPointF& from, const QPointF& to)
{
    const double p = std::clamp(time / duration, 0.0, 1.0);
    const double e = p * p * (3 - 2 * p);
    return { from + (to - from) * e, startSize - (startSize - endSize) * e, p >= 1 };
}

} // namespace velkin::SpawnFlightCurve
