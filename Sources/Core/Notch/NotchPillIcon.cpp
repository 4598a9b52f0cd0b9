/*
 * Computes the heights or opacities of the mark's parts, keeping no state between calls. For the
 * dots and the waveform a sine is first moved from -1..1 to 0..1, which holds the results within
 * fixed bounds, and the index shifts its phase so that neighbours move one after another.
 */
#include "Core/Notch/NotchPillIcon.h"

#include "Core/HomeLayout/Easing.h"
#include "Core/Support/ReferenceDate.h"

#include <cmath>

namespace velkin::NotchPillIcon {

std::array<double, 4> tickHeights(double level)
{
    constexpr std::array<double, 4> weights { 0.6, 1.0, 0.8, 0.5 };
    // At full loudness the bars stand 8.8, 12, 10.4 and 8 points high.
    const double loudness = Easing::progress(3 * level, 1);
    std::array<double, 4> heights {};
    for (size_t i = 0; i < heights.size(); ++i)
        heights[i] = 4 + weights[i] * 8 * loudness;
    return heights;
}

std::array<double, 3> dotOpacities(const QDateTime& date)
{
    const double s = ReferenceDate::seconds(date);
    std::array<double, 3> opacities {};
    // Each dot runs 0.9 / 6 = 0.15 s behind the one before it.
    for (size_t i = 0; i < opacities.size(); ++i)
        opacities[i] = 0.35 + 0.65 * (0.5 + 0.5 * std::sin(6 * s - 0.9 * double(i)));
    return opacities;
}

std::array<double, 5> waveHeights(const QDateTime& date)
{
    const double s = ReferenceDate::seconds(date);
    std::array<double, 5> heights {};
    for (size_t i = 0; i < heights.size(); ++i)
        heights[i] = 3 + 7 * (0.5 + 0.5 * std::sin(9 * s + 1.1 * double(i)));
    return heights;
}

} // namespace velkin::NotchPillIcon
