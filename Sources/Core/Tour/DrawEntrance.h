#pragma once

namespace velkin {

// How far the drawing card's keycaps, chip and the chip's warmth have
// entered, each 0 to 1.
struct DrawEntranceFrame {
    double keys = 0;
    double chip = 0;
    double chipWarmth = 0;

    bool operator==(const DrawEntranceFrame&) const = default;
};

namespace DrawEntrance {

// Seconds since the card showed; all in at once with reduced motion.
DrawEntranceFrame frame(double time, bool reduceMotion);

} // namespace DrawEntrance

} // namespace velkin
