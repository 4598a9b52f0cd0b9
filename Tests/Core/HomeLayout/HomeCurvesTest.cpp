#include "Core/HomeLayout/ComposerMorphCurve.h"
#include "Core/HomeLayout/RowInsertCurve.h"
#include "Core/HomeLayout/TypingDots.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(HomeCurvesTest, NewRowsSlideDownAndFadeIn)
{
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

} // namespace
} // namespace velkin
