#pragma once

#include <QList>

namespace velkin {

// How a value moves into a key from the key before it; f runs from 0 to 1.
enum class Ease {
    // f
    Linear,
    // f² (3 − 2f)
    Smooth,
    // 1 − (1 − f)³
    EaseOut,
    // f³
    EaseInCubic,
};

// One key of a track: the value at a time (seconds), reached from the key
// before with `ease`.
struct Keyframe {
    double time = 0;
    double value = 0;
    Ease ease = Ease::Linear;

    bool operator==(const Keyframe&) const = default;
};

// A track of keys in time order, read at any moment: held at the first key
// before it and at the last key after it, eased between two keys by the
// later key's easing. An empty track is 0 throughout; a time that is not
// a number reads as the first key.
struct Keyframes {
    QList<Keyframe> keys;

    double value(double time) const;
};

namespace Eases {

double apply(Ease ease, double fraction);

} // namespace Eases

} // namespace velkin
