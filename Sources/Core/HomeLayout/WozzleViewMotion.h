#pragma once

#include "Core/Presence/WozzleMoodMotion.h"

#include <optional>

namespace velkin {

// How the agent face and mascot views come alive with a mood. A still view
// is drawn once in its mood's resting pose; a moving view redraws at the
// mood's frame interval with the pose of each frame's time.
struct WozzleViewMotion {
    static constexpr double rimSteps = 8;

    WozzleMood mood = WozzleMood::Idle;
    // The view's own flag; the platform's setting counts only while it is false.
    bool reduceMotion = false;
    bool systemReduceMotion = false;
    // The caller stills the view (a face that does not animate, paws alone).
    bool isHeld = false;
    // How many device pixels across the view draws; 0 while not known.
    double pixels = 0;

    bool isStill() const;
    // Seconds between frames; nothing for a still view.
    std::optional<double> frameInterval() const;
    // `time` is seconds on the shared time line, so faces in one mood move in
    // step; a still view ignores it. Once the pixels are known, the scale
    // moves the head's rim by whole `rimSteps`ths of a pixel.
    WozzlePose pose(double time) const;
    // Shut eyes stay a sliver, whatever the mood.
    static double eyeOpenness(const WozzlePose& pose, bool eyesClosed);
    // How far the pose's bob moves a head down in a view of `size` points: the
    // bob is given for a 52-point face.
    static double bobDrop(const WozzlePose& pose, double size);

    bool operator==(const WozzleViewMotion&) const = default;
};

} // namespace velkin
