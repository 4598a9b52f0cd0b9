/*
 * Checks how a pointer trail and its rings turn into strokes and opacities for one display at a
 * given moment. Neighbouring samples form segments, each segment gets a strength in tenths from
 * its age, and equal neighbours join into one run. Ring functions return no value when nothing is
 * to be drawn, which differs from a low opacity.
 */
#include "Core/Overlay/HighlightLayerRules.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A fixed moment that the sample ages and ring times are counted back from, so no result depends
// on the real clock.
const QDateTime now(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);

// The age is in seconds and is cut to whole milliseconds; the samples lie on y = 0, so x alone
// identifies them.
HighlightSample sample(double x, double age, quint32 display = 1)
{
    return { .displayID = display, .point = { x, 0 }, .time = now.addMSecs(-qint64(age * 1000)) };
}

TEST(HighlightLayerRulesTest, SegmentsFadeInTenthsAndRunsSplitWhereTheTenthChanges)
{
    // The later samples of the pairs are 1.2 s, 1.2 s and 0.5 s old: levels
    // 6, 6 and 10.
    const QList<HighlightSample> trail { sample(0, 1.6), sample(10, 1.2), sample(20, 1.2), sample(30, 0.5) };
    const QList<HighlightRun> runs = HighlightLayerRules::runs(trail, 1, now);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], (HighlightRun { { { 0, 0 }, { 10, 0 }, { 20, 0 } }, 0.6 }));
    // The new run starts at the earlier sample of its first pair.
    EXPECT_EQ(runs[1], (HighlightRun { { { 20, 0 }, { 30, 0 } }, 1.0 }));

    // The later sample sets the strength, so a first point 2 s old still starts a run. At 1.45 s a
    // trace of 0.1 is left, and at 1.5 s the segment is gone.
    EXPECT_EQ(HighlightLayerRules::runs({ sample(0, 2), sample(10, 1.45) }, 1, now).first().strength, 0.1);
    EXPECT_TRUE(HighlightLayerRules::runs({ sample(0, 2), sample(10, 1.5) }, 1, now).isEmpty());
    EXPECT_TRUE(HighlightLayerRules::runs({ sample(0, 0) }, 1, now).isEmpty());
    EXPECT_TRUE(HighlightLayerRules::runs({}, 1, now).isEmpty());
}

TEST(HighlightLayerRulesTest, APairOnTwoDisplaysIsDrawnOnNeither)
{
    // The first two pairs cross displays and are dropped, which leaves 20 to 30 on display 1.
    const QList<HighlightSample> alternating { sample(0, 0, 1), sample(10, 0, 2), sample(20, 0, 1),
                                               sample(30, 0, 1) };
    EXPECT_EQ(HighlightLayerRules::runs(alternating, 1, now),
              (QList<HighlightRun> { { { { 20, 0 }, { 30, 0 } }, 1.0 } }));
    EXPECT_TRUE(HighlightLayerRules::runs(alternating, 2, now).isEmpty());
}

TEST(HighlightLayerRulesTest, ALongTrailGivesTheSameRunsAsItsVisibleEnd)
{
    QList<HighlightSample> trail;
    for (int i = 0; i < 600; ++i)
        trail.append(sample(i, (599 - i) / 60.0));
    // Sample 508 is 91 / 60 = 1.52 s old, past the limit of 1.5 s, so the last 92 samples hold
    // each visible segment.
    const QList<HighlightSample> visibleEnd = trail.mid(600 - 92);
    EXPECT_EQ(HighlightLayerRules::runs(trail, 1, now), HighlightLayerRules::runs(visibleEnd, 1, now));
}

TEST(HighlightLayerRulesTest, RingsShowOnTheirOwnDisplayAndFade)
{
    const QDateTime started = now.addMSecs(-50);
    EXPECT_DOUBLE_EQ(*HighlightLayerRules::pointerRingOpacity(true, started, std::nullopt, 1, 1, now), 0.5);
    EXPECT_DOUBLE_EQ(*HighlightLayerRules::pointerRingOpacity(true, std::nullopt, std::nullopt, 1, 1, now), 1);
    EXPECT_FALSE(HighlightLayerRules::pointerRingOpacity(true, started, std::nullopt, 2, 1, now));
    // With no known pointer display the ring is not drawn anywhere.
    EXPECT_FALSE(HighlightLayerRules::pointerRingOpacity(true, started, std::nullopt, std::nullopt, 1, now));
    // Released 0.125 s ago: half way through the release.
    const QDateTime ended = now.addMSecs(-125);
    EXPECT_DOUBLE_EQ(HighlightLayerRules::releaseFade(ended, now), 0.5);
    EXPECT_DOUBLE_EQ(*HighlightLayerRules::pointerRingOpacity(false, started, ended, 1, 1, now), 0.5);
    EXPECT_FALSE(HighlightLayerRules::pointerRingOpacity(false, started, now.addMSecs(-250), 1, 1, now));

    const ClickRing ring { .displayID = 1, .point = { 5, 5 }, .at = now.addMSecs(-25) };
    EXPECT_DOUBLE_EQ(*HighlightLayerRules::clickRingOpacity(ring, 1, now), 0.75);
    EXPECT_FALSE(HighlightLayerRules::clickRingOpacity(ring, 2, now));
    // The ring is then 100 ms old, the end of its fade; at 25 ms it was at 0.75.
    EXPECT_FALSE(HighlightLayerRules::clickRingOpacity(ring, 1, now.addMSecs(75)));
    // An old ring is not drawn, but the layer keeps ticking until it is gone.
    EXPECT_TRUE(HighlightLayerRules::isAnimating(false, std::nullopt, ring));
    EXPECT_FALSE(HighlightLayerRules::isAnimating(false, std::nullopt, std::nullopt));
}

} // namespace
} // namespace velkin
