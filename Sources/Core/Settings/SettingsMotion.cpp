#include "Core/Settings/SettingsMotion.h"

#include "Core/Motion/Keyframes.h"

#include <cmath>
#include <numbers>

namespace velkin::SettingsMotion {

namespace {

// From 0 at the change to 1 once the motion has run its length.
double travel(double elapsed, double length, Ease ease)
{
    return Keyframes { { { 0, 0 }, { length, 1, ease } } }.value(elapsed);
}

} // namespace

double switchTravel(double elapsed)
{
    return travel(elapsed, switchSeconds, Ease::EaseOut);
}

double shakeOffsetAt(double count)
{
    if (!std::isfinite(count))
        return 0;
    // Whole counts rest exactly where they started, not a rounding away.
    if (count == std::floor(count))
        return 0;
    return shakeAmplitude * std::sin(6 * std::numbers::pi * count);
}

double shakeOffset(double elapsed)
{
    return shakeOffsetAt(travel(elapsed, shakeSeconds, Ease::Linear));
}

double scrollTravel(double elapsed)
{
    return travel(elapsed, scrollSeconds, Ease::Smooth);
}

} // namespace velkin::SettingsMotion
