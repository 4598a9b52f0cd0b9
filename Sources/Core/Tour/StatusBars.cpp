/*
 * Calculates the pulsing heights of the pill's four bars directly from the clock time, without
 * stored state.
 */
#include "Core/Tour/StatusBars.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkin::StatusBars {

namespace {
constexpr std::array<double, 4> phases { 0, 0.37, 0.71, 0.18 };
constexpr double pulsesPerSecond = 1.6;
constexpr double lowest = 3;
} // namespace

std::array<double, 4> heights(double seconds, bool reduceMotion)
{
    if (reduceMotion || !std::isfinite(seconds))
        return base;
    std::array<double, 4> result {};
    for (std::size_t i = 0; i < base.size(); ++i) {
        // Taking the absolute value doubles the rhythm, so a bar peaks 3.2 times a second. The
        // phases are fractions of a full sine cycle. At 0 seconds the first bar has no swing and
        // stands at 10 * 0.45 = 4.5.
        const double swing = std::abs(std::sin(2 * std::numbers::pi * (pulsesPerSecond * seconds + phases[i])));
        result[i] = std::max(lowest, base[i] * (0.45 + 0.55 * swing));
    }
    return result;
}

} // namespace velkin::StatusBars
