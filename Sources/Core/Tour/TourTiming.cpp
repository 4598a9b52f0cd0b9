/*
 * Tells from elapsed time alone whether the repeating hint is in a flash: 2.95 seconds wraps to
 * 0.35, inside 0.3 to 0.4.
 */
#include "Core/Tour/TourTiming.h"

#include <cmath>

namespace velkin::TourTiming {

bool hintLit(double seconds)
{
    // Written this way round to refuse NaN too.
    if (!(seconds >= 0))
        return false;
    const double within = std::fmod(seconds, hintPeriod);
    for (const double start : hintFlashStarts) {
        if (within >= start && within < start + hintFlash)
            return true;
    }
    return false;
}

} // namespace velkin::TourTiming
