#pragma once

#include <QString>

namespace velkin {

// One moment of the companion's speech bubble.
struct WozzleBubbleFrame {
    // The part of the text typed out so far.
    QString text;
    double opacity = 0;

    bool operator==(const WozzleBubbleFrame&) const = default;
};

// The bubble types its text out, holds it, then fades. Times are seconds
// since the bubble started; characters are user-perceived characters.
namespace WozzleBubbleCurve {

inline constexpr double charactersPerSecond = 40;
inline constexpr double hold = 6;
inline constexpr double fade = 0.3;

WozzleBubbleFrame frame(double time, const QString& text);
// When the opacity reaches 0.
double duration(const QString& text);
// The left edge of a bubble beside the pointer: to its right when it fits,
// else to its left, kept 8 points inside the window (the left margin wins).
double originX(double cursorX, double windowWidth, double width);

} // namespace WozzleBubbleCurve

} // namespace velkin
