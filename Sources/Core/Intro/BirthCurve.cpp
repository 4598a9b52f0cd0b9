#include "Core/Intro/BirthCurve.h"

#include "Core/Motion/Keyframes.h"

namespace velkin {

BirthFrame BirthCurve::frame(double time, bool reduceMotion)
{
    static const Keyframes contentOpacity { { { 0, 1, Ease::Smooth }, { 0.4, 0, Ease::Linear } } };
    static const Keyframes glowTravel { { { 0.05, 0, Ease::Smooth }, { 0.2, 1, Ease::Smooth } } };
    static const Keyframes glowStrength { { { 0, 0.5, Ease::Smooth }, { 0.7, 1, Ease::Smooth } } };
    static const Keyframes triangleOpacity { { { 0.73, 0, Ease::Smooth }, { 0.78, 1, Ease::Linear } } };
    static const Keyframes calmTriangleOpacity { { { 0.73, 0, Ease::Smooth }, { 1.03, 1, Ease::Smooth } } };
    static const Keyframes triangleWidth { {
        { 0.73, 12, Ease::Smooth },
        { 0.98, 18.5, Ease::Smooth },
        { 1.3, 12.5, Ease::Smooth },
        { 1.7, 20, Ease::Smooth },
        { 2.45, 7.5, Ease::Smooth },
        { 2.47, 8.5, Ease::Linear },
        { 2.68, 37.5, Ease::EaseOut },
        { 2.95, 34, Ease::Smooth },
    } };
    static const Keyframes rotation { {
        { 0.73, 0, Ease::Smooth },
        { 0.98, -20, Ease::Smooth },
        { 1.3, 20, Ease::Smooth },
        { 1.7, -20, Ease::Smooth },
        { 2, 20, Ease::Smooth },
        { 2.45, 0, Ease::Smooth },
    } };
    return {
        .contentOpacity = contentOpacity.value(time),
        .glowTravel = glowTravel.value(time),
        .glowStrength = glowStrength.value(time),
        .triangleOpacity = (reduceMotion ? calmTriangleOpacity : triangleOpacity).value(time),
        .triangleWidth = reduceMotion ? settledWidth : triangleWidth.value(time),
        .rotationDegrees = reduceMotion ? 0 : rotation.value(time),
    };
}

} // namespace velkin
