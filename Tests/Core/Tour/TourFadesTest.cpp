#include "Core/Tour/BubbleCurve.h"
#include "Core/Tour/BubbleStack.h"
#include "Core/Tour/InterviewTiming.h"
#include "Core/Tour/LevelBars.h"
#include "Core/Tour/LevelBarsFade.h"
#include "Core/Tour/TourFades.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velkin {
namespace {

using S = InterviewStatus;
constexpr std::optional<double> settled = std::nullopt;

QDateTime timeAt(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(1'000'000 + qint64(std::llround(seconds * 1000)), Qt::UTC);
}

TEST(TourFadesTest, EachTransitionRunsFromItsStartToItsEnd)
{
    // Ease-out halfway is 1 - 0.5³ = 0.875; ease-in-out halfway is 0.5.
    struct Case {
        const char* what;
        double value, expected;
    };
    const Case cases[] = {
        { "a key going down lights from dark", TourFades::keyLight(true, 0), 0 },
        { "half way through lighting", TourFades::keyLight(true, 0.0325), 0.875 },
        { "lit once the light is over", TourFades::keyLight(true, 0.065), 1 },
        { "half way through darkening", TourFades::keyLight(false, 0.025), 0.125 },
        { "a key held with no time of change stands lit", TourFades::keyLight(true, settled), 1 },
        { "a key up with no time of change stands dark", TourFades::keyLight(false, settled), 0 },
        { "a change still ahead has not begun", TourFades::keyLight(true, -1), 0 },
        { "a tap lights the key through it", TourFades::keyPulse(0.1, 0.2), 1 },
        { "and it darkens after", TourFades::keyPulse(0.225, 0.2), 0.125 },
        { "a pulse shorter than the light darkens from where it got to", TourFades::keyPulse(0.045, 0.02),
            (1 - std::pow(1 - 0.02 / 0.065, 3)) * 0.125 },
        { "no tap before it happens", TourFades::keyPulse(-0.1, 0.2), 0 },
        { "the hint is dark until its first flash", TourFades::hintLight(0.3), 0 },
        { "lit in the first flash", TourFades::hintLight(0.365), 1 },
        { "dark again after it", TourFades::hintLight(0.45), 0 },
        { "half lit in the second flash", TourFades::hintLight(0.6825), 0.875 },
        { "dark at the next period's start", TourFades::hintLight(2.6), 0 },
        { "lit again in the next period", TourFades::hintLight(2.965), 1 },
        { "no hint before it starts", TourFades::hintLight(-0.1), 0 },
        { "the card's cross-fade half way", TourFades::stepChange(0.125), 0.5 },
        { "the new step in full at its end", TourFades::stepChange(0.25), 1 },
        { "a card with no change stands on its step", TourFades::stepChange(settled), 1 },
        { "the pill's cross-fade half way", InterviewTiming::statusChange(0.075), 0.5 },
        { "the head half way from speaking to done",
            InterviewTiming::peek({ S::Speaking {} }, { S::Done {} }, 0.125, false), -0.5 },
        { "the head never moves with reduced motion",
            InterviewTiming::peek({ S::Speaking {} }, { S::Done {} }, 0.125, true), 0 },
        { "the head at rest on its status",
            InterviewTiming::peek({ S::Speaking {} }, { S::Done {} }, settled, false), 4 },
        { "the typing bubble half way in", BubbleCurve::typing(true, 0.1), 0.875 },
        { "the typing bubble half way out", BubbleCurve::typing(false, 0.1), 0.125 },
        { "the typing bubble gone", BubbleCurve::typing(false, settled), 0 },
        { "the typing bubble standing", BubbleCurve::typing(true, settled), 1 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-9) << c.what;
}

TEST(BubbleStackTest, PushedBubblesSlideUpAndOneTooHighFadesOut)
{
    // A second bubble shown 0.1 s ago has pushed the first from 344 half
    // way (eased out: 87.5 %) to 308.
    const QList<BubblePlacement> pushed = BubbleStack::placements({ 30, 30 }, { 1, 0.1 }, false);
    ASSERT_EQ(pushed.size(), 2);
    EXPECT_NEAR(pushed[0].top, 344 - 36 * 0.875, 1e-9);
    EXPECT_EQ(pushed[1].top, 344);
    EXPECT_TRUE(pushed[1].hasTail);
    EXPECT_FALSE(pushed[0].hasTail);
    EXPECT_EQ(BubbleStack::placements({ 30, 30 }, { 1, 0.1 }, true)[0].top, 308) << "jumps with reduced motion";

    // A push that lands while the previous one runs carries on from there.
    const double first = 344 - 36 * 0.875;
    const QList<BubblePlacement> twice = BubbleStack::placements({ 30, 30, 30 }, { 1, 0.15, 0.05 }, false);
    EXPECT_NEAR(twice[0].top, first + (272 - first) * (1 - std::pow(0.75, 3)), 1e-9);

    // Pushed above the cap, the oldest fades out, reduced motion or not.
    for (const bool reduce : { false, true }) {
        const QList<BubblePlacement> over = BubbleStack::placements({ 140, 30, 30 }, { 2, 1, 0.1 }, reduce);
        EXPECT_NEAR(over[0].opacity, 0.125, 1e-9) << reduce;
        EXPECT_EQ(over[1].opacity, 1) << reduce;
    }

    // Long after, the stack stands as laid out.
    const QList<double> heights { 100, 46, 30 };
    const QList<BubbleSlot> slots = BubbleStack::layout(heights);
    const QList<BubblePlacement> still = BubbleStack::placements(heights, { 9, 8, 7 }, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(still[i].top, slots[i].top) << i;
        EXPECT_EQ(still[i].opacity, slots[i].isVisible ? 1 : 0) << i;
    }
}

TEST(LevelBarsFadeTest, BarsFadeToTheirColourAsTheLevelRisesAndFalls)
{
    for (int i = 0; i < LevelBars::count; ++i) {
        const double threshold = LevelBars::litAbove(i);
        EXPECT_FALSE(LevelBars::isLit(LevelBars::heights(threshold)[i])) << i;
        EXPECT_TRUE(LevelBars::isLit(LevelBars::heights(threshold + 1e-6)[i])) << i;
    }

    // Set without a reading, the bars stand as the peak lights them.
    const LevelBarsFade standing { { 1, timeAt(0) }, {} };
    EXPECT_EQ(standing.lights(timeAt(0)), QList<double>(16, 1));

    // A reading lifts the level from rest: the middle bar takes its colour
    // over a quarter of a second; the envelope's fall then takes it back.
    const LevelBarsFade risen = LevelBarsFade {}.rise({ 1, timeAt(0) });
    EXPECT_EQ(risen.lights(timeAt(0)), QList<double>(16, 0));
    EXPECT_NEAR(risen.lights(timeAt(0.125))[7], 0.5, 1e-9);
    const double dark = (1 - LevelBars::litAbove(7)) * LevelEnvelope::release;
    EXPECT_NEAR(risen.lights(timeAt(dark))[7], 1, 1e-3);
    EXPECT_NEAR(risen.lights(timeAt(dark + 0.125))[7], 0.5, 5e-3) << "times here are whole milliseconds";
    EXPECT_EQ(risen.lights(timeAt(2)), QList<double>(16, 0));
    // The outermost bar is lit so briefly that it hardly lights at all.
    double outer = 0;
    for (double t = 0; t < 0.4; t += 0.01)
        outer = std::max(outer, risen.lights(timeAt(t))[0]);
    EXPECT_GT(outer, 0);
    EXPECT_LT(outer, 0.1);

    // A louder reading while the bars still move starts from where they are.
    const LevelBarsFade again = risen.rise({ 1, timeAt(0.1) });
    EXPECT_EQ(again.lights(timeAt(0.1)), risen.lights(timeAt(0.1)));
    EXPECT_GT(again.lights(timeAt(0.2))[7], risen.lights(timeAt(0.1))[7]);
}

} // namespace
} // namespace velkin
