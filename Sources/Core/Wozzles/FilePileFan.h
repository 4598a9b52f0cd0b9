#pragma once

#include <QList>

// An agent's newest files drawn as a fanned pile of at most three small
// cards, oldest at the left and at the bottom: the last card tilts `tilt`
// degrees clockwise, a second one stands upright and a third tilts `tilt`
// degrees the other way. Each view of a pile gives its own step and tilt.
namespace velkin::FilePileFan {

inline constexpr int limit = 3;

// One card of a pile: its left edge and its tilt in degrees.
struct Card {
    double x = 0;
    double tilt = 0;

    bool operator==(const Card&) const = default;
};

// The cards of a pile of `count` files (at most `limit` shown), `step` apart.
QList<Card> cards(int count, double step, double tilt);
// Nothing for an empty pile.
double width(int count, double step, double cardWidth);

} // namespace velkin::FilePileFan
