/*
 * Places the progress dots and the sliding pill along x by arithmetic alone, with no state kept
 * between calls. dotCentreX makes room for the wide current slot, while centreX and pill use even
 * spacing, so the two give different positions: for index 4 with 3 current, 24.5 against 17.
 */
#include "Core/Tour/TourDots.h"

#include "Core/Motion/Keyframes.h"
#include "Core/Tour/TourTiming.h"

#include <algorithm>

namespace velkin::TourDots {

namespace {

constexpr double slot = 7;
constexpr double gap = 10;

double toward(double from, double to, double fraction)
{
    return from + (to - from) * fraction;
}

} // namespace

double centreX(int index)
{
    return (index - 3) * spacing;
}

double dotCentreX(int index, int current)
{
    const double rowStart = -(6 * (slot + gap) + pillWidth) / 2;
    double x = rowStart;
    for (int i = 0; i < index; ++i)
        x += (i == current ? pillWidth : slot) + gap;
    return x + (index == current ? pillWidth : slot) / 2;
}

Look look(int index, int current)
{
    if (index == current)
        return Look::Current;
    return index < current ? Look::Visited : Look::Upcoming;
}

std::pair<double, double> pill(int from, int to, double seconds, bool reduceMotion)
{
    const double half = pillWidth / 2;
    const std::pair fromRange { centreX(from) - half, centreX(from) + half };
    const std::pair toRange { centreX(to) - half, centreX(to) + half };
    const double stage = TourTiming::dotSlide / 2;
    // Negated so that a NaN time also gives the end position.
    if (from == to || reduceMotion || !(seconds < TourTiming::dotSlide))
        return toRange;
    // The smallest range covering both ends. From 2 to 3 it joins -28 to -6 and -11 to 11 into -28
    // to 11, reached at 0.04 seconds, where the two stages meet without a jump.
    const std::pair hull { std::min(fromRange.first, toRange.first), std::max(fromRange.second, toRange.second) };
    if (seconds <= stage) {
        const double p = Eases::apply(Ease::EaseOut, std::max(seconds, 0.0) / stage);
        return { toward(fromRange.first, hull.first, p), toward(fromRange.second, hull.second, p) };
    }
    const double p = Eases::apply(Ease::EaseOut, (seconds - stage) / stage);
    return { toward(hull.first, toRange.first, p), toward(hull.second, toRange.second, p) };
}

} // namespace velkin::TourDots
