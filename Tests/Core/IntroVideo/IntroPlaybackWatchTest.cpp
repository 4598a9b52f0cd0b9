/*
 * Checks when a playback watch gives up, passing times in by hand so nothing has to wait. Before
 * markReady, positions are ignored and loading times out 8 seconds after the start; afterwards, 10
 * seconds without a new furthest position is a stall.
 */
#include "Core/IntroVideo/IntroPlaybackWatch.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Verdict = IntroPlaybackWatch::Verdict;

const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'000'000, Qt::UTC);

QDateTime after(double seconds) { return start.addMSecs(qint64(seconds * 1000)); }

TEST(IntroPlaybackWatchTest, ALoadThatNeverFinishesTimesOut)
{
    IntroPlaybackWatch watch(start);
    watch.observe(1, after(1)); // before readiness: ignored
    EXPECT_EQ(watch.furthest(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(watch.verdict(after(7.9)), Verdict::Fine);
    EXPECT_EQ(watch.verdict(after(8)), Verdict::LoadTimedOut);
}

TEST(IntroPlaybackWatchTest, APlaybackThatStopsMovingStalls)
{
    IntroPlaybackWatch watch(start);
    watch.markReady(after(2));
    watch.markReady(after(5)); // a second mark moves nothing
    // Ready at 2 plus 10 gives 12; had the second mark counted, the limit would be 15.
    EXPECT_EQ(watch.verdict(after(11.9)), Verdict::Fine);
    EXPECT_EQ(watch.verdict(after(12)), Verdict::Stalled);

    watch.observe(0.5, after(4));
    watch.observe(0.5, after(9)); // a repeat is no progress
    EXPECT_EQ(watch.lastProgressAt(), after(4));
    EXPECT_EQ(watch.verdict(after(13.9)), Verdict::Fine);
    EXPECT_EQ(watch.verdict(after(14)), Verdict::Stalled);
}

} // namespace
} // namespace velkin
