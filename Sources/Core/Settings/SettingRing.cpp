#include "Core/Settings/SettingRing.h"

#include <cmath>
#include <numbers>

namespace velkin::SettingRing {

namespace {

constexpr double pulseSeconds = 3;
constexpr double fadeEnd = 4;
constexpr double dimmest = 0.35;

} // namespace

double opacity(double elapsed, bool reduceMotion)
{
    if (std::isnan(elapsed) || elapsed < 0)
        return 0;
    if (reduceMotion)
        return elapsed < pulseSeconds ? 1 : 0;
    if (elapsed >= fadeEnd)
        return 0;
    if (elapsed >= pulseSeconds)
        return fadeEnd - elapsed;
    const double beat = elapsed - std::floor(elapsed);
    return dimmest + (1 - dimmest) * (0.5 + 0.5 * std::cos(2 * std::numbers::pi * beat));
}

} // namespace velkin::SettingRing
