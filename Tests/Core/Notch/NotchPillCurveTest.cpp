/*
 * Checks the pill's animation as pure functions of a motion and the seconds since the change, so
 * no clock or window is needed. NotchPillCurve gives the outline, the content's opacity and the
 * progress between two labels, and settlesAt says when redrawing may end. The icon tests do the
 * same for NotchPillIcon, whose ticks depend on a sound level and whose dots and waves depend on
 * the date alone.
 */
#include "Core/Notch/NotchPillCurve.h"
#include "Core/Notch/NotchPillIcon.h"
#include "Core/Support/ReferenceDate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkin {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the shape's own
// namespace; inside the unnamed one below it would not be found.
void PrintTo(const NotchPillShape& shape, std::ostream* out)
{
    *out << shape.width << " x " << shape.height << " at " << shape.opacity << ", content " << shape.contentWidth;
}

namespace {

const QSizeF frame { 360, 32 };
const QDateTime changedAt = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

NotchPillStyle look(double extraWidth = 0, NotchPillStyle::Icon icon = NotchPillStyle::Icon::Dots)
{
    return { QStringLiteral("Thinking"), QStringLiteral("#5E0B69"), QStringLiteral("#B54CA7"), icon, extraWidth };
}

bool near(const NotchPillShape& a, const NotchPillShape& b)
{
    return std::abs(a.width - b.width) < 1e-9 && std::abs(a.height - b.height) < 1e-9
        && std::abs(a.opacity - b.opacity) < 1e-9 && std::abs(a.contentWidth - b.contentWidth) < 1e-9;
}

TEST(NotchPillCurveTest, TheShapeFollowsEachMotionFromTheChange)
{
    struct Case {
        NotchPillMotion motion;
        std::optional<NotchPillStyle> style;
        std::optional<NotchPillStyle> previous;
        double elapsed;
        NotchPillShape shape;
    };
    // Grow eases out: at 0.085 of 0.17 s it has covered 1 - 0.5 * 0.5 = 0.75 of the way, so the
    // width is 60 + 0.75 * 280 = 270 and the height 8 + 0.75 * 24 = 26. Close is at the plain half
    // after 0.075 of 0.15 s: 340 - 140 = 200. The content keeps its full 340 in both while the
    // outline moves, but follows the width during a Change. A time before the change counts as 0.
    for (const Case& c : {
             Case { NotchPillMotion::Grow, look(), std::nullopt, 0, { 60, 8, 0.6, 340 } },
             Case { NotchPillMotion::Grow, look(), std::nullopt, -1, { 60, 8, 0.6, 340 } },
             Case { NotchPillMotion::Grow, look(), std::nullopt, 0.085, { 270, 26, 0.9, 340 } },
             Case { NotchPillMotion::Grow, look(), std::nullopt, 0.17, { 340, 32, 1, 340 } },
             Case { NotchPillMotion::Snap, look(), std::nullopt, 0.075, { 340, 32, 1, 340 } },
             Case { NotchPillMotion::None, look(20), look(), 0, { 360, 32, 1, 360 } },
             Case { NotchPillMotion::Change, look(20), look(), 0.1, { 350, 32, 1, 350 } },
             Case { NotchPillMotion::Change, look(20), look(), 0.2, { 360, 32, 1, 360 } },
             Case { NotchPillMotion::Close, std::nullopt, look(), 0.15, { 60, 8, 0, 340 } },
             Case { NotchPillMotion::Close, std::nullopt, look(), 0.075, { 200, 20, 0.5, 340 } },
         }) {
        const NotchPillShape shape = NotchPillCurve::shape({ c.style, c.previous, c.motion, changedAt }, c.elapsed, frame);
        EXPECT_TRUE(near(shape, c.shape)) << int(c.motion) << " at " << c.elapsed << ": "
                                          << ::testing::PrintToString(shape);
    }
}

TEST(NotchPillCurveTest, TheContentFadesInOnASnapAndLabelsCrossOnAChange)
{
    // A snapped pill has its full size at 0.075 s, yet its content is only half faded in. Motions
    // other than Change report a progress of 1, so the new label stands alone.
    EXPECT_DOUBLE_EQ(NotchPillCurve::contentOpacity(NotchPillMotion::Snap, 0.075), 0.5);
    EXPECT_DOUBLE_EQ(NotchPillCurve::contentOpacity(NotchPillMotion::Close, 0.01), 0.4);
    EXPECT_DOUBLE_EQ(NotchPillCurve::contentOpacity(NotchPillMotion::Grow, 0), 1);
    EXPECT_DOUBLE_EQ(NotchPillCurve::changeProgress(NotchPillMotion::Change, 0.1), 0.5);
    EXPECT_DOUBLE_EQ(NotchPillCurve::changeProgress(NotchPillMotion::Change, -0.1), 0);
    EXPECT_DOUBLE_EQ(NotchPillCurve::changeProgress(NotchPillMotion::Grow, 0), 1);
}

TEST(NotchPillCurveTest, OnlyAStillPillSettles)
{
    // A pill without an icon needs no frames once its motion is over, 400 ms after the change.
    // Moving dots need them for as long as they show, and a Close has no settling time even when
    // the pill it closes was still.
    const NotchPillStyle still = look(0, NotchPillStyle::Icon::None);
    EXPECT_EQ(NotchPillCurve::settlesAt({ still, std::nullopt, NotchPillMotion::Grow, changedAt }),
        changedAt.addMSecs(400));
    EXPECT_EQ(NotchPillCurve::settlesAt({ look(), std::nullopt, NotchPillMotion::Grow, changedAt }), std::nullopt);
    EXPECT_EQ(NotchPillCurve::settlesAt({ std::nullopt, still, NotchPillMotion::Close, changedAt }), std::nullopt);
}

TEST(NotchPillIconTest, TheTicksFollowTheLevelUpToAThird)
{
    using Heights = std::array<double, 4>;
    // Silence leaves the ticks at their minimum of 4, and a level that is not a number is treated
    // as silence. From a third upwards the heights stay at their maximum.
    EXPECT_EQ(NotchPillIcon::tickHeights(0), (Heights { 4, 4, 4, 4 }));
    EXPECT_EQ(NotchPillIcon::tickHeights(std::nan("")), (Heights { 4, 4, 4, 4 }));
    for (double level : { 1.0 / 3, 1.0, 5.0 }) {
        const Heights heights = NotchPillIcon::tickHeights(level);
        const Heights full { 8.8, 12, 10.4, 8 };
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(heights[i], full[i], 1e-9) << level;
    }
}

TEST(NotchPillIconTest, DotsAndWavesFollowTheTimeSinceTwoThousandOne)
{
    // At the reference date the first dot is midway between 0.35 and 1, which is 0.675, and the
    // second lags it by 0.9 radians. The first wave is midway between 3 and 10, which is 6.5.
    const QDateTime start = *ReferenceDate::date(0);
    const auto dots = NotchPillIcon::dotOpacities(start);
    EXPECT_DOUBLE_EQ(dots[0], 0.675);
    EXPECT_NEAR(dots[1], 0.35 + 0.65 * (0.5 - 0.5 * std::sin(0.9)), 1e-12);
    const auto waves = NotchPillIcon::waveHeights(start);
    EXPECT_DOUBLE_EQ(waves[0], 6.5);
    for (double height : NotchPillIcon::waveHeights(start.addMSecs(123)))
        EXPECT_TRUE(height >= 3 && height <= 10) << height;
}

} // namespace
} // namespace velkin
