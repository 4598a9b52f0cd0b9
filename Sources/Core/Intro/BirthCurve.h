#pragma once

namespace velkin {

// One moment of the companion's birth on the intro card. Widths in points.
struct BirthFrame {
    double contentOpacity = 0;
    double glowTravel = 0;
    double glowStrength = 0;
    double triangleOpacity = 0;
    double triangleWidth = 0;
    double rotationDegrees = 0;

    bool operator==(const BirthFrame&) const = default;

    // The triangle keeps the companion's 34 by 38 proportion.
    double triangleHeight() const { return triangleWidth * 38 / 34; }
};

// The birth: the card's content fades while a glow travels, then the
// companion's triangle pops in, wobbles, shrinks and bursts to its settled
// size. Times are seconds since the birth began.
namespace BirthCurve {

inline constexpr double settledWidth = 34;

BirthFrame frame(double time, bool reduceMotion);

} // namespace BirthCurve

} // namespace velkin
