/*
 * Checks the tour's animation curves and its voice detector at chosen moments. The curves are
 * functions of elapsed time, so a test can ask for any instant without running an animation, and
 * those with a reduced-motion flag then give a standing picture. The voice detector is the
 * exception: it keeps state between readings, so its calls have to come in time order.
 */
#include "Core/Tour/CircleDemoCurve.h"
#include "Core/Tour/DrawEntrance.h"
#include "Core/Tour/LevelBars.h"
#include "Core/Tour/ShowMeCurve.h"
#include "Core/Tour/TourDots.h"
#include "Core/Tour/VoiceCheck.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkin {
namespace {

QDateTime at(double seconds)
{
    // Rounding keeps a product that lands just under a whole millisecond from losing one.
    return QDateTime::fromMSecsSinceEpoch(1'000'000 + qint64(std::llround(seconds * 1000)), Qt::UTC);
}

TEST(LevelBarsTest, TheMiddlePeaksAndTheSpreadWidensWithTheLevel)
{
    EXPECT_EQ(LevelBars::heights(0), QList<double>(16, 25));
    const QList<double> full = LevelBars::heights(1);
    ASSERT_EQ(full.size(), 16);
    EXPECT_DOUBLE_EQ(full[7], 64);
    EXPECT_DOUBLE_EQ(full[8], 64);
    // The outermost bars get an eighth of the 39 between rest and peak: 25 + 4.875.
    EXPECT_DOUBLE_EQ(full[0], 29.875);
    EXPECT_DOUBLE_EQ(full[15], 29.875);
    EXPECT_EQ(LevelBars::heights(7), full) << "clamped";
    EXPECT_EQ(LevelBars::heights(std::nan("")), QList<double>(16, 25));
    const QList<double> half = LevelBars::heights(0.5);
    EXPECT_DOUBLE_EQ(half[0], 25) << "a quieter level reaches fewer bars";
    EXPECT_FALSE(LevelBars::isLit(27));
    EXPECT_TRUE(LevelBars::isLit(27.5));
}

TEST(VoiceCheckTest, ThreeLoudReadingsInOneWindowPassOnce)
{
    VoiceCheck check;
    EXPECT_FALSE(check.observe(0.05, at(0)));
    EXPECT_FALSE(check.observe(0.001, at(0.05))) << "quiet";
    EXPECT_FALSE(check.observe(0.05, at(0.1)));
    EXPECT_FALSE(check.observe(0.05, at(0.2)));
    // The verdict waits for a reading after the window has closed, and that reading may itself be
    // silent. Once passed, the check does not report again, however loud the later readings are.
    EXPECT_TRUE(check.observe(0, at(0.37)));
    EXPECT_FALSE(check.observe(0.5, at(1)));
    EXPECT_FALSE(check.observe(0.5, at(2)));

    VoiceCheck tooFew;
    EXPECT_FALSE(tooFew.observe(0.05, at(0)));
    EXPECT_FALSE(tooFew.observe(0.05, at(0.1)));
    EXPECT_FALSE(tooFew.observe(0.05, at(0.4))) << "starts a new window";
    EXPECT_EQ(tooFew.loudReadings, 1);
    EXPECT_EQ(tooFew.windowStart, at(0.4));
    EXPECT_FALSE(tooFew.observe(std::nan(""), at(0.5)));
    EXPECT_EQ(tooFew.loudReadings, 1);
}

TEST(TourDotsTest, DotsAndThePillSlide)
{
    EXPECT_EQ(TourDots::dotCentreX(0, 0), -51);
    // Steps are 17 apart, which would put dot 1 at -34; the wide pill on dot 0 pushes it 7.5 to
    // the right.
    EXPECT_EQ(TourDots::dotCentreX(1, 0), -26.5);
    EXPECT_EQ(TourDots::dotCentreX(6, 6), 51);
    EXPECT_EQ(TourDots::look(2, 3), TourDots::Look::Visited);
    EXPECT_EQ(TourDots::look(3, 3), TourDots::Look::Current);
    EXPECT_EQ(TourDots::look(4, 3), TourDots::Look::Upcoming);

    using Range = std::pair<double, double>;
    EXPECT_EQ(TourDots::pill(2, 3, 0, false), Range(-28, -6));
    // The leading edge arrives first, at 0.04 s, and the trailing edge follows by 0.08 s, so in
    // between the pill spans both places.
    EXPECT_EQ(TourDots::pill(2, 3, 0.04, false), Range(-28, 11));
    EXPECT_EQ(TourDots::pill(2, 3, 0.08, false), Range(-11, 11));
    EXPECT_EQ(TourDots::pill(2, 3, 0.02, true), Range(-11, 11));
    const Range stretching = TourDots::pill(2, 3, 0.02, false);
    EXPECT_EQ(stretching.first, -28);
    EXPECT_GT(stretching.second, -6);
    EXPECT_LT(stretching.second, 11);
    const Range back = TourDots::pill(3, 2, 0.06, false);
    EXPECT_LT(back.first, -6);
    EXPECT_GT(back.second, -6) << "contracting leftwards";
}

TEST(ShowMeCurveTest, GrowsFromTheNotchAndShrinksAway)
{
    EXPECT_EQ(ShowMeCurve::growSize(0, false), QSizeF(60, 8));
    EXPECT_EQ(ShowMeCurve::growSize(0.3, false), QSizeF(460, 134));
    EXPECT_EQ(ShowMeCurve::growSize(5, false), QSizeF(460, 134));
    EXPECT_EQ(ShowMeCurve::growSize(0, true), QSizeF(460, 134));
    // This is 60 + 400 * 1.002: the width passes its goal before settling on 460 at 0.3 s.
    EXPECT_DOUBLE_EQ(ShowMeCurve::growSize(0.24, false).width(), 460.8) << "the overshoot";

    EXPECT_EQ(ShowMeCurve::subtitleFrame(0.1), (ShowMeCurve::TextFrame { -10, 0 }));
    EXPECT_EQ(ShowMeCurve::subtitleFrame(0.22), (ShowMeCurve::TextFrame { 0, 1 }));
    EXPECT_EQ(ShowMeCurve::titleFrame(0.14), (ShowMeCurve::TextFrame { -10, 0 }));
    // The subtitle sets off ahead of the title, so it is the more opaque of the two while both
    // fade in.
    EXPECT_GT(ShowMeCurve::subtitleFrame(0.16).opacity, ShowMeCurve::titleFrame(0.16).opacity);

    EXPECT_EQ(ShowMeCurve::shrink(0, false), (ShrinkFrame { 460, 134, 1 }));
    EXPECT_EQ(ShowMeCurve::shrink(0.27, false), ShrinkFrame {});
    EXPECT_EQ(ShowMeCurve::shrink(0, true), ShrinkFrame {});
    // Half way in time the width has covered 0.875 of its way, leaving 460 - 350 = 110, while the
    // opacity has lost only half of its 0.65 and stands at 0.675.
    const ShrinkFrame half = ShowMeCurve::shrink(0.135, false);
    EXPECT_DOUBLE_EQ(half.width, 460 - 400 * 0.875);
    EXPECT_DOUBLE_EQ(half.opacity, 1 - 0.65 * 0.5);
}

TEST(DrawEntranceTest, KeysThenChipThenWarmth)
{
    EXPECT_EQ(DrawEntrance::frame(0, false), DrawEntranceFrame {});
    EXPECT_EQ(DrawEntrance::frame(-1, false), DrawEntranceFrame {});
    // The keys are fully in while the chip has yet to show.
    EXPECT_EQ(DrawEntrance::frame(0.8, false), (DrawEntranceFrame { 1, 0, 0 }));
    EXPECT_NEAR(DrawEntrance::frame(0.98, false).chip, 0.5, 1e-9);
    EXPECT_EQ(DrawEntrance::frame(1.3, false), (DrawEntranceFrame { 1, 1, 1 }));
    EXPECT_EQ(DrawEntrance::frame(0, true), (DrawEntranceFrame { 1, 1, 1 }));
}

TEST(CircleDemoCurveTest, TheLoopCirclesTheSunAndRepeats)
{
    const CircleDemoFrame circling = CircleDemoCurve::frame(2.0, false);
    EXPECT_EQ(circling.scene, CircleDemoScene::Circling);
    EXPECT_DOUBLE_EQ(circling.trailEnd, 0.5);
    EXPECT_NEAR(circling.cursor.x(), 258, 1e-9);
    EXPECT_NEAR(circling.cursor.y(), 70, 1e-9);
    // The loop lasts 5 s, so 7.0 and -3.0 both land on 2.0. The negative time needs a real wrap,
    // since std::fmod would keep its sign.
    EXPECT_EQ(CircleDemoCurve::frame(7.0, false), circling);
    EXPECT_EQ(CircleDemoCurve::frame(-3.0, false), circling);
    EXPECT_LT(CircleDemoCurve::loopPoint(0.25).y(), 70) << "over the top first";

    const std::pair<double, CircleDemoScene> scenes[] = {
        { 0, CircleDemoScene::KeysLit }, { 0.4, CircleDemoScene::Picture }, { 3, CircleDemoScene::Hold },
        { 4, CircleDemoScene::Retract }, { 4.5, CircleDemoScene::Thinking }, { 4.9, CircleDemoScene::KeysUnlit },
    };
    for (const auto& [time, scene] : scenes)
        EXPECT_EQ(CircleDemoCurve::frame(time, false).scene, scene) << time;
    EXPECT_NEAR(CircleDemoCurve::frame(3.95, false).trailStart, 0.5, 1e-9);

    // Reduced motion shows the finished circle whatever the time; with motion, 1.0 s comes well
    // before the hold.
    const CircleDemoFrame still = CircleDemoCurve::frame(1.0, true);
    EXPECT_EQ(still.scene, CircleDemoScene::Hold);
    EXPECT_EQ(still.trailEnd, 1);
}

} // namespace
} // namespace velkin
