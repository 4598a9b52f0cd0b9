#include "Core/Tour/BubbleCurve.h"

#include "Core/Motion/Keyframes.h"
#include "Core/Tour/InterviewTiming.h"
#include "Core/Tour/TourFades.h"

#include <algorithm>
#include <cmath>

namespace velkin::BubbleCurve {

namespace {

double fraction(double time, double length)
{
    return std::isnan(time) ? 0 : std::clamp(time / length, 0.0, 1.0);
}

} // namespace

BubbleLook entry(double time, bool reduceMotion)
{
    const double p = fraction(time, InterviewTiming::bubbleGrow);
    if (reduceMotion)
        return { 1, 1, p, 0 };
    return { 0.5 + 0.5 * Eases::apply(Ease::EaseOut, p), p, 1, 0 };
}

BubbleLook clear(double time, bool reduceMotion)
{
    const double b = fraction(time, InterviewTiming::stackClear);
    return { reduceMotion ? 1 : 1 - 0.15 * b, 1, 1 - b, std::min(4 * b, 1.0) };
}

double typing(bool shows, std::optional<double> sinceChange)
{
    const double p = TourFades::progress(sinceChange, InterviewTiming::bubbleDrop, Ease::EaseOut);
    return shows ? p : 1 - p;
}

} // namespace velkin::BubbleCurve
