/*
 * Checks the panel's animation curves and its outline. Each curve is a pure function of elapsed
 * seconds: growing from a bar, pushing one page out for the next, shrinking away and a looping
 * demo hand. Times outside a curve's span give its end values, and reduced motion jumps straight
 * to the final state.
 */
#include "Core/Permissions/PanelCurves.h"

#include "Core/Permissions/PanelSilhouette.h"

#include <gmock/gmock.h>

namespace velkin {
namespace {

using ::testing::DoubleNear;

TEST(PanelCurvesTest, GrowOvershootsThenSettlesOnTheFullPanel)
{
    const QSizeF bar { 200, 32 };
    EXPECT_EQ(PanelCurves::growSize(0, bar, false), bar);
    EXPECT_EQ(PanelCurves::growSize(0.05, bar, false), QSizeF(240, 50));
    // Overshoots by 0.5 in width and 1 in height before settling on 420 x 202 at 0.4 s.
    EXPECT_EQ(PanelCurves::growSize(0.35, bar, false), QSizeF(420.5, 203));
    EXPECT_EQ(PanelCurves::growSize(0.4, bar, false), QSizeF(420, 202));
    EXPECT_EQ(PanelCurves::growSize(3, bar, false), QSizeF(420, 202));
    EXPECT_EQ(PanelCurves::growSize(0, bar, true), QSizeF(420, 202));

    EXPECT_EQ(PanelCurves::growContentOpacity(0.099, false), 0);
    // The content does not fade up from zero: it is hidden until 0.1 s, then appears at 0.7.
    EXPECT_DOUBLE_EQ(PanelCurves::growContentOpacity(0.1, false), 0.7);
    EXPECT_DOUBLE_EQ(PanelCurves::growContentOpacity(0.2, false), 1);
    EXPECT_DOUBLE_EQ(PanelCurves::growContentOpacity(5, false), 1);
    EXPECT_EQ(PanelCurves::growContentOpacity(0, true), 1);
}

TEST(PanelCurvesTest, PushSlidesTheOldPageOutAndTheNewOneIn)
{
    // Half of the 0.14 s eases out to 1 - 0.5 cubed = 0.875. The old page is at -290 x 0.875 =
    // -253.75, the new one still has 36.25 to go, and its button is at 0.5 + 0.5 x 0.875.
    const PushFrame middle = PanelCurves::push(0.07);
    EXPECT_DOUBLE_EQ(middle.outgoingOffset, -253.75);
    EXPECT_DOUBLE_EQ(middle.outgoingOpacity, 0.125);
    EXPECT_DOUBLE_EQ(middle.incomingOffset, 36.25);
    EXPECT_DOUBLE_EQ(middle.incomingButtonOpacity, 0.9375);
    EXPECT_EQ(PanelCurves::push(-1), (PushFrame { 0, 1, 290, 0.5 }));
    EXPECT_EQ(PanelCurves::push(0.14), (PushFrame { -290, 0, 0, 1 }));
}

TEST(PanelCurvesTest, ShrinkFadesAndIsGoneAtAQuarterSecond)
{
    const ShrinkFrame start = PanelCurves::shrink(0, false);
    EXPECT_EQ(start.width, 415);
    // The height keeps the full panel's proportions: 415 x 202 / 420 = 199.595.
    EXPECT_THAT(start.height, DoubleNear(199.595, 0.001));
    EXPECT_DOUBLE_EQ(start.opacity, 0.7);
    EXPECT_DOUBLE_EQ(PanelCurves::shrink(-0.1, false).opacity, 0.7);
    EXPECT_DOUBLE_EQ(PanelCurves::shrink(0.167, false).width, 145);
    EXPECT_EQ(PanelCurves::shrink(0.25, false), ShrinkFrame {});
    EXPECT_EQ(PanelCurves::shrink(9, false), ShrinkFrame {});
    EXPECT_EQ(PanelCurves::shrink(0, true), ShrinkFrame {});
}

TEST(PanelCurvesTest, DemoHandTravelsThenRestsEachCycle)
{
    EXPECT_EQ(PanelCurves::demoHand(0), 0);
    EXPECT_DOUBLE_EQ(PanelCurves::demoHand(0.25), 0.875);
    EXPECT_EQ(PanelCurves::demoHand(0.5), 1);
    EXPECT_EQ(PanelCurves::demoHand(1.749), 1);
    // A cycle lasts 1.75 s: 0.5 s of travel, then rest at 1. So 2.0 s is 0.25 s into the second
    // cycle.
    EXPECT_EQ(PanelCurves::demoHand(1.75), 0);
    EXPECT_DOUBLE_EQ(PanelCurves::demoHand(2.0), 0.875);
    EXPECT_EQ(PanelCurves::demoHand(-0.3), 0);
}

TEST(PanelCurvesTest, SilhouetteFlaresAtTheTopAndNeverTurnsInsideOut)
{
    using Kind = ShapePath::Step::Kind;
    // The width is the 420 panel plus an ear of 6 on each side. The bottom corners have a radius
    // of 16, hence 426 - 16 = 410 and 202 - 16 = 186.
    const ShapePath full = PanelSilhouette::path(QRectF(0, 0, 432, 202));
    ASSERT_EQ(full.steps.size(), 10);
    EXPECT_EQ(full.steps[1].to, QPointF(432, 0));
    EXPECT_EQ(full.steps[2], (ShapePath::Step { Kind::Quad, { 426, 6 }, { 426, 0 }, {} }));
    EXPECT_EQ(full.steps[3].to, QPointF(426, 186));
    EXPECT_EQ(full.steps[4].to, QPointF(410, 202));
    EXPECT_EQ(full.steps[5].to, QPointF(22, 202));
    EXPECT_EQ(full.steps[7].to, QPointF(6, 6));
    EXPECT_EQ(full.steps[8].to, QPointF(0, 0));

    // While growing from a bar the ear and the corners shrink with the panel.
    const ShapePath small = PanelSilhouette::path(QRectF(0, 0, 40, 10));
    // With a height of 10 the ear is limited to 5, and 5 remain for the corner.
    EXPECT_EQ(small.steps[2].to, QPointF(35, 5));
    EXPECT_EQ(small.steps[4].to, QPointF(30, 10));

    for (const auto& step : PanelSilhouette::path(QRectF(0, 0, 0, 0)).steps)
        EXPECT_EQ(step.to, QPointF(0, 0));
}

} // namespace
} // namespace velkin
