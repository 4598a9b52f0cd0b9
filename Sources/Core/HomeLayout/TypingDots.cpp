#include "Core/HomeLayout/TypingDots.h"

#include "Core/HomeLayout/HomeTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkin::TypingDots {

double opacity(int dot, double elapsed)
{
    const double cycles = elapsed / HomeTiming::typingCycle - 0.2 * dot;
    // The fractional part, also for the negative cycles of a trailing dot.
    const double phase = cycles - std::floor(cycles);
    return 0.35 + 0.65 * std::max(std::sin(phase * std::numbers::pi), 0.0);
}

} // namespace velkin::TypingDots
