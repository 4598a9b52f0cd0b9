#pragma once

#include "Core/Tour/LevelEnvelope.h"

#include <QList>

namespace velkin {

// The microphone meter's bars as they light and darken. A bar is lit while
// the envelope stands above the bar's threshold, so it lights when a louder
// reading lifts the envelope over it and darkens when the envelope's fall
// takes it back under; each such change takes the bar to its new colour over
// `TourTiming::barColour`, eased in and out, from however lit it was then.
struct LevelBarsFade {
    LevelEnvelope envelope = LevelEnvelope::resting();
    // Each bar's light, 0 dark to 1 lit, at the envelope's peak; empty when
    // there is nothing to fade from (the bars stand as the peak lights them).
    QList<double> fromLights;

    bool operator==(const LevelBarsFade&) const = default;

    // After a reading lifted the envelope to `risen`: the bars start from
    // how lit they were at its peak.
    LevelBarsFade rise(const LevelEnvelope& risen) const;
    // Each bar's light at `now`, left to right.
    QList<double> lights(const QDateTime& now) const;
};

} // namespace velkin
