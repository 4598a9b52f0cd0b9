#pragma once

#include <cmath>
#include <numbers>

// The easings of the home surfaces: cubic ease-out for what opens or
// grows, ease-in for what closes into the notch. Progress runs from 0 to 1.
namespace velkin::Easing {

inline double easeOutCubic(double progress)
{
    const double rest = 1 - progress;
    return 1 - rest * rest * rest;
}

inline double easeInCubic(double progress)
{
    return progress * progress * progress;
}

// The progress of `elapsed` through `duration`, held to 0...1; a time that is
// not a number counts as the start.
inline double progress(double elapsed, double duration)
{
    const double p = elapsed / duration;
    if (!(p > 0))
        return 0;
    return p < 1 ? p : 1;
}

// A critically damped spring from 0 to 1 that settles in about `response`
// seconds: how the quick peek and the news badge pop in. 0 at and before
// the start.
inline double spring(double elapsed, double response)
{
    if (!(elapsed > 0) || !(response > 0))
        return elapsed > 0 ? 1 : 0;
    const double phase = 2 * std::numbers::pi / response * elapsed;
    return 1 - (1 + phase) * std::exp(-phase);
}

// How many responses a spring takes to come within a thousandth of its end.
inline constexpr double springSettles = 1.5;

} // namespace velkin::Easing
