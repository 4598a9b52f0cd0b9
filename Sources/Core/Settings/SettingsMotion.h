#pragma once

// The settings window's three motions, each drawn from the seconds elapsed
// since the change that started it: a switch that slides to its new side,
// a row or field that shakes once when it refuses an input, and a page that
// scrolls to the highlighted setting. Before its change (or for a time that
// is not a number) a motion is at its start, after its length at its end.
namespace velkin::SettingsMotion {

inline constexpr double switchSeconds = 0.15;
inline constexpr double shakeSeconds = 0.3;
inline constexpr double scrollSeconds = 0.3;
// How far a shake swings to either side, in points.
inline constexpr double shakeAmplitude = 6;

// How far a switch's knob and colours have gone from the old side to the
// new: 0 to 1, easing out.
double switchTravel(double elapsed);

// The sideways offset of a shaken view at a point of its shake count: three
// swings to either side between two whole counts, at rest on every whole
// count.
double shakeOffsetAt(double count);

// The offset `elapsed` seconds into one shake, which runs its count from
// one whole number to the next at an even pace.
double shakeOffset(double elapsed);

// How far a page has scrolled from where it was to the highlighted
// setting: 0 to 1, easing in and out.
double scrollTravel(double elapsed);

} // namespace velkin::SettingsMotion
