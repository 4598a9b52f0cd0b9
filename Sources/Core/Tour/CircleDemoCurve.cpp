#include "Core/Tour/CircleDemoCurve.h"

#include "Core/Tour/TourTiming.h"

#include <cmath>
#include <numbers>

namespace velkin::CircleDemoCurve {

namespace {

constexpr double radiusX = 46;
constexpr double radiusY = 38;
constexpr double keysLitEnd = 0.4;
constexpr double pictureEnd = 1.4;
constexpr double circlingEnd = 2.6;
constexpr double holdEnd = 3.6;
constexpr double retractEnd = 4.3;
constexpr double thinkingEnd = 4.8;

} // namespace

QPointF loopPoint(double fraction)
{
    const double angle = 2 * std::numbers::pi * fraction + std::numbers::pi;
    return { sun.x() + radiusX * std::cos(angle), sun.y() + radiusY * std::sin(angle) };
}

CircleDemoFrame frame(double time, bool reduceMotion)
{
    const QPointF start = loopPoint(0);
    const QPointF end = loopPoint(1);
    if (reduceMotion)
        return { CircleDemoScene::Hold, end, 0, 1 };
    double t = std::isnan(time) ? 0 : std::fmod(time, TourTiming::circleDemoLoop);
    if (t < 0)
        t += TourTiming::circleDemoLoop;
    if (t < keysLitEnd)
        return { CircleDemoScene::KeysLit, start, 0, 0 };
    if (t < pictureEnd)
        return { CircleDemoScene::Picture, start, 0, 0 };
    if (t < circlingEnd) {
        const double p = (t - pictureEnd) / (circlingEnd - pictureEnd);
        return { CircleDemoScene::Circling, loopPoint(p), 0, p };
    }
    if (t < holdEnd)
        return { CircleDemoScene::Hold, end, 0, 1 };
    if (t < retractEnd)
        return { CircleDemoScene::Retract, end, (t - holdEnd) / (retractEnd - holdEnd), 1 };
    if (t < thinkingEnd)
        return { CircleDemoScene::Thinking, end, 1, 1 };
    return { CircleDemoScene::KeysUnlit, start, 0, 0 };
}

} // namespace velkin::CircleDemoCurve
