/*
 * Maps the companion's mode to one glyph and computes the glyphs' shapes and motion. The motion
 * depends only on the time passed in, so no state is kept between frames.
 */
#include "Core/Overlay/BuddyGlyphRules.h"

#include "Core/Support/Overloaded.h"

#include <algorithm>
#include <cmath>

namespace velkin::BuddyGlyphRules {

Glyphs glyphs(const BuddyMode& mode, bool listensInHome, bool shownHere, double fadeIn)
{
    if (!shownHere)
        return {};
    // The lambdas that name a mode win over the generic one, which gives the triangle to all other
    // modes, including any added later.
    return std::visit(
        Overloaded {
            [&](const BuddyMode::Listening&) {
                return listensInHome ? Glyphs { .triangleOpacity = fadeIn, .triangleTinted = true }
                                     : Glyphs { .showsWaveform = true };
            },
            [](const BuddyMode::Thinking&) { return Glyphs { .showsSpinner = true }; },
            [](const BuddyMode::Drawing&) { return Glyphs {}; },
            [&](const auto&) { return Glyphs { .triangleOpacity = fadeIn }; },
        },
        mode.value);
}

double waveformBarHeight(int bar, double level, double time)
{
    // A negative bar is raised to 0 before the cast, which would otherwise wrap it to a huge
    // index.
    const double profile = waveformProfile[std::clamp<std::size_t>(std::size_t(std::max(bar, 0)), 0, 4)];
    // A level that is not a number draws as silence rather than as nothing.
    const double loudness = std::isfinite(level) ? level : 0;
    // Levels up to 0.008 give 0; 0.36 gives 0.352 * 2.85, just over 1, and is capped.
    const double c = std::pow(std::clamp((loudness - 0.008) * 2.85, 0.0, 1.0), 0.76);
    const double body = c * 10 * profile + 3;
    // Between 0 and 1.5 points, with each bar a little ahead of the one before.
    const double wobble = (std::sin(bar * 0.35 + time * 3.6) + 1) * 0.5 * 1.5;
    return body + wobble;
}

double spinnerDegrees(double time)
{
    return std::fmod(time, 0.8) / 0.8 * 360;
}

std::array<QPointF, 3> triangle(const QRectF& rect)
{
    const double side = std::min(rect.width(), rect.height());
    const double h = side * std::sqrt(3.0) / 2;
    const QPointF centre = rect.center();
    // The centroid lies a third of the height above the base, so the apex is 2h / 3 up and the
    // base h / 3 down.
    return { QPointF(centre.x(), centre.y() - h / 1.5), QPointF(centre.x() - side / 2, centre.y() + h / 3),
             QPointF(centre.x() + side / 2, centre.y() + h / 3) };
}

double spawnGlowRadius(double size)
{
    return std::max(size * 0.35, 2.0);
}

} // namespace velkin::BuddyGlyphRules
