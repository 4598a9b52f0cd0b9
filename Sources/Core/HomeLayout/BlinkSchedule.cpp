#include "Core/HomeLayout/BlinkSchedule.h"

namespace velkin {

namespace {

constexpr int blinkLimit = 10000;

// Draw n (from 1) of the SplitMix64 generator started at `seed`, as a uniform
// number in [0, 1) from its upper 53 bits.
double draw(quint64 seed, quint64 n)
{
    quint64 z = seed + n * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return double(z >> 11) * 0x1.0p-53;
}

} // namespace

BlinkSchedule BlinkSchedule::logo(quint64 seed)
{
    return { .seed = seed, .minimumGap = 4, .maximumGap = 8, .doubleChance = 0.3, .closedFor = 0.1 };
}

BlinkSchedule BlinkSchedule::mascot(quint64 seed)
{
    return { .seed = seed, .minimumGap = 3, .maximumGap = 6, .doubleChance = 0, .closedFor = 0.1 };
}

bool BlinkSchedule::isClosed(double elapsed) const
{
    // Also false for a time that is not a number.
    if (!(elapsed >= 0))
        return false;
    const auto gap = [this](quint64 n) { return minimumGap + (maximumGap - minimumGap) * draw(seed, n); };
    // Draw 1 places the first blink; blink k then takes draw 2k+2 for its
    // double-blink decision and draw 2k+3 for the gap to the next blink.
    double start = gap(1);
    if (elapsed < start)
        return false;
    for (quint64 k = 0; k < blinkLimit; ++k) {
        if (elapsed < start + closedFor)
            return true;
        const bool isDouble = draw(seed, 2 * k + 2) < doubleChance;
        if (isDouble && elapsed >= start + doubleGap && elapsed < start + doubleGap + closedFor)
            return true;
        start += gap(2 * k + 3);
        if (start > elapsed)
            return false;
    }
    return false;
}

} // namespace velkin
