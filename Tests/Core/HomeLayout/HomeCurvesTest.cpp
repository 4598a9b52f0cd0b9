/*
 * Samples the time curves behind the home window's small animations at hand-computed moments. Each
 * curve is a function of elapsed time, or of a start and a current moment, so the tests pass times
 * in directly and never wait. Times before the start, exact end times and reduced motion are
 * covered beside the midpoints, because those are where a curve must hold its end value or report
 * that there is nothing to draw.
 */
#include "Core/HomeLayout/ChatOrnaments.h"
#include "Core/HomeLayout/ComposerMorphCurve.h"
#include "Core/HomeLayout/Easing.h"
#include "Core/HomeLayout/RowInsertCurve.h"
#include "Core/HomeLayout/TypingDots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velkin {
namespace {

TEST(HomeCurvesTest, ASpringRisesWithoutOvershootAndSettlesInOneAndAHalfResponses)
{
    // At elapsed 0.25 / (2 pi) and response 0.25, x is 1 and the spring stands at 1 - 2 / e, about
    // 0.264. Negative time gives 0, and a response of 0 gives 1 at once instead of a division by
    // zero.
    struct Case {
        double elapsed;
        double response;
        double expected;
    };
    // 2 pi t / r = x: 1 - (1 + x) e^-x.
    for (const Case& c : { Case { -1, 0.25, 0 }, Case { 0, 0.25, 0 }, Case { 0.25 / (2 * M_PI), 0.25, 1 - 2 / M_E },
             Case { 0.25, 0.25, 1 - (1 + 2 * M_PI) * std::exp(-2 * M_PI) }, Case { 5, 0.3, 1 },
             Case { 0.1, 0, 1 } })
        EXPECT_NEAR(Easing::spring(c.elapsed, c.response), c.expected, 1e-9) << c.elapsed << " " << c.response;

    double last = 0;
    for (double t = 0.01; t < 1; t += 0.01) {
        const double now = Easing::spring(t, 0.3);
        EXPECT_GE(now, last);
        EXPECT_LE(now, 1);
        last = now;
    }
    // At 1.5 responses x is 3 pi, so (1 + x) e^-x leaves about 0.0008, just within this bound.
    EXPECT_GT(Easing::spring(0.3 * Easing::springSettles, 0.3), 0.999);
}

TEST(HomeCurvesTest, NewRowsSlideDownAndFadeIn)
{
    // Half of the 0.15 s leaves 0.5^3 = 0.125 of the way to go: opacity 0.3 + 0.7 * 0.875 =
    // 0.9125, offset -3 * 0.125 = -0.375. Reduced motion starts at the end values.
    const struct {
        double time;
        bool reduceMotion;
        double opacity;
        double offset;
    } cases[] = {
        { -1, false, 0.3, -3 },
        { 0, false, 0.3, -3 },
        { 0.075, false, 0.9125, -0.375 },
        { 0.15, false, 1, 0 },
        { 0, true, 1, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RowInsertCurve::opacity(c.time, c.reduceMotion), c.opacity) << c.time;
        EXPECT_DOUBLE_EQ(RowInsertCurve::offsetY(c.time, c.reduceMotion), c.offset) << c.time;
    }
}

TEST(HomeCurvesTest, ComposerMorphEasesOut)
{
    EXPECT_DOUBLE_EQ(ComposerMorphCurve::progress(-0.1, false), 0);
    EXPECT_DOUBLE_EQ(ComposerMorphCurve::progress(0.08, false), 0.875);
    EXPECT_DOUBLE_EQ(ComposerMorphCurve::progress(0.16, false), 1);
    EXPECT_DOUBLE_EQ(ComposerMorphCurve::progress(0, true), 1);
}

TEST(HomeCurvesTest, EachTypingDotTrailsTheOneBefore)
{
    // Opacity is 0.35 + 0.65 sin(pi p), where p is the fraction of a 0.9 s cycle and each dot runs
    // 0.18 s late. Dot 1 at 0.45 s has p = 0.27 / 0.9 = 0.3, giving 0.8758. At time 0 its p is
    // -0.2, which wraps to 0.8.
    const struct {
        int dot;
        double time;
        double opacity;
    } cases[] = {
        { 0, 0.45, 1 },
        { 1, 0.45, 0.8758 },
        { 2, 0.45, 0.5509 },
        { 0, 0, 0.35 },
        // A trailing dot's negative cycle still takes its fractional part.
        { 1, 0, 0.7321 },
        { 0, 0.9, 0.35 },
        { 1, 0.63, 1 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TypingDots::opacity(c.dot, c.time), c.opacity, 1e-4) << c.dot << " at " << c.time;
}

TEST(HomeCurvesTest, TheThumbsUpWaitsThenPopsPastFullSizeAndSettles)
{
    const QDateTime given(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    const auto at = [&](double seconds) { return ChatOrnaments::thumbsUpScale(given, given.addMSecs(qint64(seconds * 1000))); };
    // These test whether the optional holds a value: hidden means no scale at all, not a scale of
    // 0.
    EXPECT_FALSE(at(-1)) << "taken up later than drawn";
    EXPECT_FALSE(at(0));
    EXPECT_FALSE(at(0.4)) << "hidden for the first 0.4 s";
    EXPECT_NEAR(*at(0.401), 0.3, 0.01) << "then from 30 %";
    double largest = 0;
    // The peak's moment is not fixed by the test, so every millisecond of the pop is tried.
    for (int ms = 401; ms <= 750; ++ms)
        largest = std::max(largest, *at(ms / 1000.0));
    EXPECT_NEAR(largest, 1.06, 0.01) << "overshooting";
    EXPECT_DOUBLE_EQ(*at(0.75), 1);
    EXPECT_DOUBLE_EQ(*at(300), 1) << "one taken up long ago is simply full size";
    EXPECT_EQ(ChatOrnaments::thumbsUpSettles(given), given.addMSecs(750));
}

TEST(HomeCurvesTest, TheJumpRingClosesOnceWithinItsSweepAndOnlyThen)
{
    const QDateTime start(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    const auto at = [&](std::optional<QDateTime> startedAt, int ms) {
        return ChatOrnaments::jumpRingProgress(startedAt, start.addMSecs(ms));
    };
    EXPECT_FALSE(at(std::nullopt, 100));
    EXPECT_FALSE(at(start, -1));
    // An empty ring is a progress of 0, distinct from no ring. At 600 ms the result is no ring
    // rather than 1.
    EXPECT_EQ(at(start, 0), 0.0) << "starts empty";
    EXPECT_NEAR(*at(start, 300), 0.5, 1e-9);
    EXPECT_FALSE(at(start, 600)) << "over, and faded out";
}

} // namespace
} // namespace velkin
