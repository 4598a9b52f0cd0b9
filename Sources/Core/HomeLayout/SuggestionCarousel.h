#pragma once

#include <QDateTime>

#include <optional>

// Where the suggestions page draws its cards: the card in view in the
// middle, its two neighbours shrunk and faded to either side, gliding with
// an ease-out when another card comes into view.
namespace velkin::SuggestionCarousel {

// One card as drawn, relative to the card in view.
struct Placement {
    // From the card place's left edge.
    double x = 0;
    double scale = 1;
    double opacity = 1;
    bool operator==(const Placement&) const = default;
};

// The index the carousel stands at: from `from` towards `to`, eased over the
// slide time since `changedAt`; `to` once the slide is over or without one.
double position(double from, double to, const std::optional<QDateTime>& changedAt, const QDateTime& now);

// A card `offset` places from the one in view (fractional while sliding);
// nothing beyond one place to either side.
std::optional<Placement> place(double offset);

} // namespace velkin::SuggestionCarousel
