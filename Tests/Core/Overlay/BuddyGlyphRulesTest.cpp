/*
 * Checks the pure functions that decide how the small companion mark is drawn. Mode, home flag,
 * visibility and a passed-in opacity choose a triangle, waveform, spinner or nothing, and separate
 * functions give bar heights, triangle corners, spinner angle and glow radius. Time is an
 * argument, so results repeat without a clock.
 */
#include "Core/Overlay/BuddyGlyphRules.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Glyphs = BuddyGlyphRules::Glyphs;

TEST(BuddyGlyphRulesTest, EachModeHasItsGlyphOnlyWhereTheCompanionIsShown)
{
    const struct {
        BuddyMode mode;
        bool inHome;
        bool shownHere;
        Glyphs glyphs;
    } cases[] = {
        { BuddyMode::followingCursor(), false, true, { .triangleOpacity = 0.5 } },
        { BuddyMode::speaking(), false, true, { .triangleOpacity = 0.5 } },
        { BuddyMode::acting(QStringLiteral("Mail")), false, true, { .triangleOpacity = 0.5 } },
        { BuddyMode::listening(), false, true, { .showsWaveform = true } },
        { BuddyMode::listening(), true, true, { .triangleOpacity = 0.5, .triangleTinted = true } },
        { BuddyMode::thinking(), false, true, { .showsSpinner = true } },
        { BuddyMode::drawing(), false, true, {} },
        { BuddyMode::listening(), false, false, {} },
        { BuddyMode::followingCursor(), false, false, {} },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuddyGlyphRules::glyphs(c.mode, c.inHome, c.shownHere, 0.5), c.glyphs)
            << c.mode.value.index() << c.inHome << c.shownHere;
    }
}

TEST(BuddyGlyphRulesTest, WaveformBarsRiseWithTheLevelWithinTheirWobble)
{
    // Bounds rather than exact heights, because the wobble depends on the time; the large value
    // stands for a long-running clock. A silent bar stays within 3 to 4.5.
    for (double time : { 0.0, 0.3, 1.7, 800000000.0 }) {
        for (int bar = 0; bar < 5; ++bar) {
            const double silent = BuddyGlyphRules::waveformBarHeight(bar, 0, time);
            EXPECT_GE(silent, 3);
            EXPECT_LE(silent, 4.5);
        }
        const double middle = BuddyGlyphRules::waveformBarHeight(2, 0.36, time);
        EXPECT_GE(middle, 13);
        EXPECT_LE(middle, 14.5);
        const double outer = BuddyGlyphRules::waveformBarHeight(0, 1, time);
        EXPECT_GE(outer, 7);
        EXPECT_LE(outer, 8.5);
        // A level that is not a number must draw as silence; the same bar and time make the wobble
        // equal, so exact comparison works.
        EXPECT_EQ(BuddyGlyphRules::waveformBarHeight(2, std::nan(""), time),
                  BuddyGlyphRules::waveformBarHeight(2, 0, time));
    }
}

TEST(BuddyGlyphRulesTest, TheTriangleTurnsAboutItsCentroid)
{
    const auto corners = BuddyGlyphRules::triangle(QRectF(0, 0, 16, 16));
    EXPECT_NEAR(corners[0].x(), 8, 1e-4);
    // The top corner lies above the rectangle because the centroid is centred in it: (-1.2376 + 2
    // x 12.6188) / 3 = 8.
    EXPECT_NEAR(corners[0].y(), -1.2376, 1e-4);
    EXPECT_NEAR(corners[1].x(), 0, 1e-4);
    EXPECT_NEAR(corners[1].y(), 12.6188, 1e-4);
    EXPECT_NEAR(corners[2].x(), 16, 1e-4);
    EXPECT_NEAR(corners[2].y(), 12.6188, 1e-4);
    EXPECT_NEAR(BuddyGlyphRules::spinnerDegrees(1.0), 90, 1e-9);
    EXPECT_DOUBLE_EQ(BuddyGlyphRules::spawnGlowRadius(15), 5.25);
    // Small sizes meet a floor of 2, while 15 gives 5.25.
    EXPECT_DOUBLE_EQ(BuddyGlyphRules::spawnGlowRadius(4), 2);
}

} // namespace
} // namespace velkin
