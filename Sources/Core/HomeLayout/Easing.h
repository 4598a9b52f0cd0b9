#pragma once

// The two cubic easings of the home surfaces: ease-out for what opens or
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

} // namespace velkin::Easing
