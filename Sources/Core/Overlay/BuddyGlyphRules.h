#pragma once

#include "Core/Contracts/BuddyMode.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>

// Which glyph stands for the companion in each mode, and the shapes and
// motions of the glyphs: the triangle, the listening waveform and the
// thinking spinner.
namespace velkin::BuddyGlyphRules {

// How the companion is drawn on one display.
struct Glyphs {
    // The triangle's opacity; 0 when another glyph (or none) stands in.
    double triangleOpacity = 0;
    // The triangle takes the home-listening tint instead of its colour.
    bool triangleTinted = false;
    bool showsWaveform = false;
    bool showsSpinner = false;

    bool operator==(const Glyphs&) const = default;
};

// `shownHere`: the companion is visible and on this display. `fadeIn` is
// the companion's opacity while a greeting fades it in, else 1.
Glyphs glyphs(const BuddyMode& mode, bool listensInHome, bool shownHere, double fadeIn);

// The triangle's colour while the user talks with the home window open.
inline constexpr const char16_t* homeListeningTintHex = u"#7B8CE0";

// The relative height of each waveform bar, the middle one tallest.
inline constexpr std::array<double, 5> waveformProfile { 0.4, 0.7, 1.0, 0.7, 0.4 };
inline constexpr double waveformBarWidth = 2;
inline constexpr double waveformBarSpacing = 2;
// The waveform and the spinner redraw at most this often, in seconds.
inline constexpr double waveformFrameInterval = 1.0 / 36;
inline constexpr double spinnerFrameInterval = 1.0 / 60;
// The spinner and the waveform glow alike.
inline constexpr double glyphGlowRadius = 6;
inline constexpr double glyphGlowOpacity = 0.6;

// The height in points of waveform bar `bar` (0 to 4) at the microphone
// `level`, `time` seconds after 2001-01-01: 3 points at silence plus a small
// wobble, up to 13 more for the middle bar at 0.36 and louder.
double waveformBarHeight(int bar, double level, double time);

// The spinner's turn in degrees at `time` seconds after 2001-01-01: one
// turn every 0.8 s.
double spinnerDegrees(double time);

// The equilateral triangle pointing up whose centroid is the centre of
// `rect`: apex, bottom left, bottom right.
std::array<QPointF, 3> triangle(const QRectF& rect);

// The glow of a new agent's flying mark of `size` points.
double spawnGlowRadius(double size);

} // namespace velkin::BuddyGlyphRules
