#include "Core/Intro/BlinkCurve.h"

#include "Core/Motion/Keyframes.h"

namespace velkin::BlinkCurve {

double eyeOpenness(double time)
{
    static const Keyframes track { {
        { 0, 1, Ease::Smooth },
        { 0.05, 0.5, Ease::Linear },
        { 0.08, 0, Ease::Linear },
        { 0.11, 0, Ease::Smooth },
        { 0.15, 1, Ease::Smooth },
    } };
    return track.value(time);
}

double scale(double time)
{
    static const Keyframes track { {
        { 0.15, 1, Ease::Smooth },
        { 0.23, 0.99, Ease::Smooth },
        { 0.35, 1, Ease::Smooth },
    } };
    return track.value(time);
}

} // namespace velkin::BlinkCurve
