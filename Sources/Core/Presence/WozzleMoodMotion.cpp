#include "Core/Presence/WozzleMoodMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkin::WozzleMoodMotion {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

} // namespace

std::optional<double> frameInterval(WozzleMood mood)
{
    switch (mood) {
    case WozzleMood::Idle:
        return std::nullopt;
    case WozzleMood::Listening:
    case WozzleMood::Thinking:
    case WozzleMood::Talking:
        return 1.0 / 30;
    case WozzleMood::Dozing:
        return 1.0 / 15;
    }
    return std::nullopt;
}

std::optional<double> frameInterval(WozzleMood mood, double pixels)
{
    const std::optional<double> interval = frameInterval(mood);
    if (mood != WozzleMood::Dozing || !interval || !(pixels > 0))
        return interval;
    // The phase of the "z" grows by 0.5 a second (see `pose`).
    const double risePerSecond = zRise * pixels * 0.5;
    return std::max(*interval, 1 / risePerSecond);
}

WozzlePose pose(WozzleMood mood, double time, bool reduceMotion)
{
    WozzlePose pose;
    const double t = time;
    switch (mood) {
    case WozzleMood::Idle:
        break;
    case WozzleMood::Listening:
        // Bobs two points up and down every 1.6 s.
        pose.eyeOpenness = 1.15;
        if (!reduceMotion)
            pose.bob = 2 * std::sin(twoPi * t / 1.6);
        break;
    case WozzleMood::Thinking:
        // Rocks four degrees either way every 2.4 s.
        pose.eyeOpenness = 0.75;
        if (!reduceMotion)
            pose.tilt = 4 * std::sin(twoPi * t / 2.4);
        break;
    case WozzleMood::Talking:
        // Pulses between 1 and 1.05 four times a second.
        if (!reduceMotion)
            pose.scale = 1 + 0.025 * (1 - std::cos(twoPi * t * 4));
        break;
    case WozzleMood::Dozing:
        // Breathes between 1 and 1.02 every 3 s while a "z" rises every 2 s.
        pose.eyeOpenness = 0;
        if (!reduceMotion) {
            pose.scale = 1 + 0.01 * (1 - std::cos(twoPi * t / 3));
            pose.zPhase = std::fmod(t, 2.0) * 0.5;
        }
        break;
    }
    return pose;
}

} // namespace velkin::WozzleMoodMotion
