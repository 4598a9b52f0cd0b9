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

// How high a dozing face's "z" rises over one of its cycles, in diameters.
inline constexpr double zRise = 0.3;

// Seconds between frames; absent when the face does not move.
std::optional<double> frameInterval(WozzleMood mood);
// The same for a face drawn `pixels` device pixels across (0: not known):
// a dozing face, whose "z" is its fastest motion and whose breathing moves
// less than a pixel a second, draws a frame once its "z" has risen a pixel
// and no more often than its mood allows; a small face would otherwise draw
// frames that look like the one before.
std::optional<double> frameInterval(WozzleMood mood, double pixels);
// With `reduceMotion` every time-dependent value rests; eye openness stays.
WozzlePose pose(WozzleMood mood, double time, bool reduceMotion);

} // namespace WozzleMoodMotion

} // namespace velkin
