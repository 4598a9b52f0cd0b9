#pragma once

#include <QPointF>
#include <QSizeF>

namespace velkin {

// The scenes of one loop of the circle card's demonstration, in order.
enum class CircleDemoScene { KeysLit, Picture, Circling, Hold, Retract, Thinking, KeysUnlit };

// One moment of the demonstration: where the pointer is, and the drawn part
// of the loop around the sun (0 to 1 along it).
struct CircleDemoFrame {
    CircleDemoScene scene = CircleDemoScene::KeysLit;
    QPointF cursor;
    double trailStart = 0;
    double trailEnd = 0;

    bool operator==(const CircleDemoFrame&) const = default;
};

// The pointer circles the sun of the demo picture (points, y down), holds,
// the trail is erased from its start, and the loop starts over every
// `TourTiming::circleDemoLoop` seconds.
namespace CircleDemoCurve {

inline constexpr QSizeF size { 320, 195 };
inline constexpr QPointF sun { 212, 70 };

// An ellipse around the sun from its left point, over the top first.
QPointF loopPoint(double fraction);
CircleDemoFrame frame(double time, bool reduceMotion);

} // namespace CircleDemoCurve

} // namespace velkin
