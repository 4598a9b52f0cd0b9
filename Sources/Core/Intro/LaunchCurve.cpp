/*
 * Samples the companion's width and height from two keyframe tracks with matching key times, or
 * gives a fixed size under reduced motion.
 */
#include "Core/Intro/LaunchCurve.h"

#include "Core/Motion/Keyframes.h"

namespace velkin::LaunchCurve {

QSizeF size(double time, bool reduceMotion)
{
    // Both tracks peak at 0.32 s, 42 by 44, and drop back within 0.01 s.
    static const Keyframes width { { { 0.18, 34, Ease::Smooth }, { 0.32, 42, Ease::Smooth }, { 0.33, 34, Ease::Linear } } };
    static const Keyframes height { { { 0.18, 38, Ease::Smooth }, { 0.32, 44, Ease::Smooth }, { 0.33, 36, Ease::Linear } } };
    if (reduceMotion)
        return { 34, 38 };
    return { width.value(time), height.value(time) };
}

} // namespace velkin::LaunchCurve
