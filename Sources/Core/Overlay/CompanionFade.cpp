/*
 * Blends from the starting opacity to the target along a smoothstep curve, with the progress
 * clamped outside the fade's time.
 */
#include "Core/Overlay/CompanionFade.h"

#include <algorithm>

namespace velkin::CompanionFade {

double opacity(bool isVisible, const std::optional<QDateTime>& start, double from, const QDateTime& now)
{
    const double target = isVisible ? 1 : 0;
    if (!start)
        return target;
    const double p = std::clamp(double(start->msecsTo(now)) / 1000 / seconds, 0.0, 1.0);
    // At 75 ms p is 0.25 and eased about 0.156: a slow start and a slow end.
    const double eased = p * p * (3 - 2 * p);
    return from + (target - from) * eased;
}

std::optional<QDateTime> end(const std::optional<QDateTime>& start)
{
    if (!start)
        return std::nullopt;
    return start->addMSecs(qint64(seconds * 1000));
}

} // namespace velkin::CompanionFade
