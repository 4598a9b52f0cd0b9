/*
 * Turns a microphone level into bar heights, and works out from those same heights the level at
 * which each bar lights. Because litAbove probes heights and isLit instead of repeating their
 * formula, the thresholds follow any change to the shape or the constants.
 */
#include "Core/Tour/LevelBars.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velkin::LevelBars {

QList<double> heights(double level)
{
    // std::clamp would let NaN through, so it is treated as silence.
    const double x = std::isnan(level) ? 0 : std::clamp(level, 0.0, 1.0);
    const double spread = 7 * x + 1;
    const double middle = (count - 1) / 2.0;
    QList<double> bars;
    bars.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The middle pair lies 0.5 from the centre and has a share of 1. At full level the
        // outermost bars, 7.5 away, get 1 - 7/8 = 0.125 and stand at 29.875; at half level they
        // stay at rest.
        const double share = std::max(0.0, 1 - (std::abs(i - middle) - 0.5) / spread);
        bars.append(restHeight + (peakHeight - restHeight) * x * share);
    }
    return bars;
}

bool isLit(double height)
{
    return height > restHeight + 2;
}

double litAbove(int bar)
{
    // A bar grows with the level, so halving the range finds where it
    // crosses into light.
    static const std::array<double, count> thresholds = [] {
        std::array<double, count> levels {};
        for (int i = 0; i < count; ++i) {
            if (!isLit(heights(1)[i])) {
                // Beyond any clamped level, so a comparison with the threshold never succeeds.
                levels[i] = 2;
                continue;
            }
            double dark = 0;
            double lit = 1;
            // `dark` stays a level that leaves the bar unlit and `lit` one that lights it; sixty
            // halvings bring them together to about the precision of a double.
            for (int step = 0; step < 60; ++step) {
                const double middle = (dark + lit) / 2;
                (isLit(heights(middle)[i]) ? lit : dark) = middle;
            }
            levels[i] = dark;
        }
        return levels;
    }();
    return thresholds.at(std::size_t(std::clamp(bar, 0, count - 1)));
}

} // namespace velkin::LevelBars
