/*
 * Stores a peak and its time, and derives the current height from the time passed since, so
 * nothing has to tick between readings.
 */
#include "Core/Tour/LevelEnvelope.h"

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

constexpr double floorLevel = 0.008;
constexpr double gain = 2.85;
constexpr double curve = 0.76;

// May go below zero; callers clamp it.
double decayed(double peak, const QDateTime& peakAt, const QDateTime& at)
{
    const double elapsed = std::max(0.0, double(peakAt.msecsTo(at)) / 1000);
    return peak - elapsed / LevelEnvelope::release;
}

} // namespace

double LevelEnvelope::normalised(double rms)
{
    if (std::isnan(rms))
        return 0;
    // Levels up to 0.008 give 0, and about 0.359 gives full scale. The exponent below 1 lifts
    // quiet sounds: 0.5 becomes about 0.59.
    return std::pow(std::clamp((rms - floorLevel) * gain, 0.0, 1.0), curve);
}

double LevelEnvelope::value(const QDateTime& at) const
{
    return std::max(0.0, decayed(peak, peakAt, at));
}

void LevelEnvelope::feed(double rms, const QDateTime& at)
{
    const double level = normalised(rms);
    // Compared with the fallen height, not the stored peak: 0.15 seconds after a peak of 0.8 the
    // height is 0.3, so a reading of 0.4 takes over and one of 0.2 is ignored.
    if (level >= std::max(0.0, decayed(peak, peakAt, at))) {
        peak = level;
        peakAt = at;
    }
}

} // namespace velkin
