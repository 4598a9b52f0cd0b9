#include "Core/Tour/DrawEntrance.h"

#include "Core/Tour/TourTiming.h"

#include <algorithm>
#include <cmath>

namespace velkin::DrawEntrance {

namespace {

constexpr double chipAppear = 0.1;
constexpr double warmthStart = 1.03;
constexpr double warmthLength = 0.15;

double progress(double time, double start, double length)
{
    if (std::isnan(time))
        return 0;
    return std::clamp((time - start) / length, 0.0, 1.0);
}

} // namespace

DrawEntranceFrame frame(double time, bool reduceMotion)
{
    if (reduceMotion)
        return { 1, 1, 1 };
    return { progress(time, TourTiming::drawKeysDelay, TourTiming::drawKeysFade),
        progress(time, TourTiming::drawChipDelay, chipAppear),
        progress(time, warmthStart, warmthLength) };
}

} // namespace velkin::DrawEntrance
