#pragma once

#include <QSizeF>

// The motions of the permission panel as functions of the seconds since each
// began. Lengths are points.
namespace velkin {

struct PushFrame {
    // The leaving page slides left and fades; the arriving one comes in
    // from the right, its button fading in from half.
    double outgoingOffset = 0;
    double outgoingOpacity = 1;
    double incomingOffset = 0;
    double incomingButtonOpacity = 1;

    bool operator==(const PushFrame&) const = default;
};

struct ShrinkFrame {
    double width = 0;
    double height = 0;
    double opacity = 0;

    bool operator==(const ShrinkFrame&) const = default;
};

namespace PanelCurves {

inline constexpr QSizeF panelSize { 420, 202 };
inline constexpr double pushDistance = 290;

// Out of the intro bar, from `start`, overshooting a little before settling
// on the full panel; the full panel at once with reduced motion.
QSizeF growSize(double time, const QSizeF& start, bool reduceMotion);
// Hidden for the first tenth of a second of the grow, then fading in.
double growContentOpacity(double time, bool reduceMotion);
PushFrame push(double time);
// The panel vanishing at the close; gone at once with reduced motion.
ShrinkFrame shrink(double time, bool reduceMotion);
// How far the drag tile's demonstration hand has travelled, 0 to 1: it
// travels, rests, and starts over every cycle.
double demoHand(double time);

} // namespace PanelCurves

} // namespace velkin
