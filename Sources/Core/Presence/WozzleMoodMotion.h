#pragma once

#include "Core/Presence/WozzleMoodRules.h"

#include <optional>

namespace velkin {

// How a face is drawn at one moment.
struct WozzlePose {
    // 1 is open, 0 shut, above 1 wide open.
    double eyeOpenness = 1;
    // Size factor of the whole face.
    double scale = 1;
    // Rotation in degrees.
    double tilt = 0;
    // Vertical offset in points for a face 52 points wide.
    double bob = 0;
    // Progress of a small "z" rising above a dozing face; absent when none.
    std::optional<double> zPhase;

    bool operator==(const WozzlePose&) const = default;
};

// How each mood moves a face over time: pure functions of a time in seconds
// on one steady time line, evaluated on every animation frame.
namespace WozzleMoodMotion {

// Seconds between frames; absent when the face does not move.
std::optional<double> frameInterval(WozzleMood mood);
// With `reduceMotion` every time-dependent value rests; eye openness stays.
WozzlePose pose(WozzleMood mood, double time, bool reduceMotion);

} // namespace WozzleMoodMotion

} // namespace velkin
