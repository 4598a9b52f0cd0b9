#include "Core/Motion/Keyframes.h"

#include <algorithm>

namespace velkin {

double Eases::apply(Ease ease, double f)
{
    switch (ease) {
    case Ease::Linear:
        return f;
    case Ease::Smooth:
        return f * f * (3 - 2 * f);
    case Ease::EaseOut: {
        const double rest = 1 - f;
        return 1 - rest * rest * rest;
    }
    case Ease::EaseInCubic:
        return f * f * f;
    }
    return f;
}

double Keyframes::value(double time) const
{
    if (keys.isEmpty())
        return 0;
    // A time that is not a number reads as the start: past this test every
    // comparison below would fail and the search would run off the track.
    if (keys.size() == 1 || !(time > keys.first().time))
        return keys.first().value;
    if (time >= keys.last().time)
        return keys.last().value;
    // The first key after the time; the one before it exists, since the
    // time lies past the first key.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
        [](double at, const Keyframe& key) { return at < key.time; });
    const Keyframe& from = *(after - 1);
    const Keyframe& to = *after;
    const double fraction = (time - from.time) / (to.time - from.time);
    return from.value + (to.value - from.value) * Eases::apply(to.ease, fraction);
}

} // namespace velkin
