#pragma once

#include "Core/Motion/Keyframes.h"

#include <optional>

// The welcome tour card's short transitions, each read at the seconds since
// it began: a transition without a start stands at its end (nothing to fade
// from, as in pictures), one whose start lies ahead stands at its beginning.
// Fades run with reduced motion too; only movement is dropped there.
namespace velkin::TourFades {

// How far a transition of `length` seconds has come, 0 to 1, eased.
double progress(std::optional<double> seconds, double length, Ease ease);

// How lit a keycap is, 0 dark to 1 lit: it lights over `TourTiming::keyLight`
// when its key goes down and darkens over `TourTiming::keyUnlight` when it
// comes up, both eased out.
double keyLight(bool held, std::optional<double> sinceChange);
// A keycap lit for `length` seconds from a moment (a tap, one flash of the
// hint): lights from that moment, darkens from its end.
double keyPulse(double sinceStart, double length);
// The typing card's flashing hint as a keycap's light, seconds after the
// hint started; dark before.
double hintLight(double seconds);
// The card's change of step, 0 showing the step left to 1 showing the new
// one: the steps cross-fade and the card takes its new size over
// `TourTiming::crossFade`, eased in and out.
double stepChange(std::optional<double> sinceShown);

} // namespace velkin::TourFades
