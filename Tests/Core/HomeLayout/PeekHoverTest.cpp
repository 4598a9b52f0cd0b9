/*
 * Drives a hover state machine with explicit times instead of a real clock. Entering and leaving
 * only record when a wait began; the change to open or closed is reported once, by the tick that
 * finds the wait long enough. needsTicks tells the caller when no wait is running and ticking can
 * stop.
 */
#include "Core/HomeLayout/PeekHover.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Change = PeekHover::Change;
using PhaseKind = PeekHover::Phase::Kind;

// Seconds after a fixed UTC moment, cut to whole milliseconds, so results do not depend on the
// local time zone.
QDateTime hoverAt(double seconds)
{
    return QDateTime(QDate(2025, 3, 7), QTime(9, 0), QTimeZone::utc()).addMSecs(qint64(seconds * 1000));
}

TEST(PeekHoverTest, OpensOnlyAfterTheDwell)
{
    PeekHover hover;
    EXPECT_FALSE(hover.needsTicks());
    hover.pointerEntered(hoverAt(0));
    EXPECT_TRUE(hover.needsTicks());
    EXPECT_EQ(hover.tick(hoverAt(0.1)), std::nullopt);
    // A second entry keeps the first entry's time.
    hover.pointerEntered(hoverAt(0.12));
    // Counted from 0.12 the wait would be just 0.03 s and nothing would open.
    EXPECT_EQ(hover.tick(hoverAt(0.15)), Change::Open);
    EXPECT_EQ(hover.phase().kind, PhaseKind::Open);
    EXPECT_FALSE(hover.needsTicks());
    EXPECT_EQ(hover.tick(hoverAt(10)), std::nullopt);
}

TEST(PeekHoverTest, AShortHoverNeverOpens)
{
    PeekHover hover;
    hover.pointerEntered(hoverAt(0));
    hover.pointerLeft(hoverAt(0.1));
    EXPECT_EQ(hover.phase().kind, PhaseKind::Idle);
    EXPECT_FALSE(hover.needsTicks());
    EXPECT_EQ(hover.tick(hoverAt(0.2)), std::nullopt);
    EXPECT_EQ(hover.tick(hoverAt(5)), std::nullopt);
}

TEST(PeekHoverTest, ClosesOnlyAfterTheGrace)
{
    PeekHover hover;
    hover.pointerEntered(hoverAt(0));
    ASSERT_EQ(hover.tick(hoverAt(0.2)), Change::Open);

    hover.pointerLeft(hoverAt(5));
    // A repeated leave must not restart the grace: 5.3 is 0.3 s after the first leave but only 0.1
    // s after this one.
    hover.pointerLeft(hoverAt(5.2));
    EXPECT_EQ(hover.tick(hoverAt(5.25)), std::nullopt);
    EXPECT_EQ(hover.tick(hoverAt(5.3)), Change::Close);
    EXPECT_EQ(hover.phase(), PeekHover::Phase {});
}

TEST(PeekHoverTest, ComingBackWithinTheGraceKeepsItOpen)
{
    PeekHover hover;
    hover.pointerEntered(hoverAt(0));
    ASSERT_EQ(hover.tick(hoverAt(0.2)), Change::Open);
    hover.pointerLeft(hoverAt(5));
    hover.pointerEntered(hoverAt(5.2));
    EXPECT_EQ(hover.phase().kind, PhaseKind::Open);
    // The return cancels the pending close for good, so even a tick long after the first leave
    // reports nothing.
    for (const double time : { 5.3, 5.5, 9.0 })
        EXPECT_EQ(hover.tick(hoverAt(time)), std::nullopt) << time;
}

TEST(PeekHoverTest, ResetGoesIdleWithoutAnAnswer)
{
    PeekHover hover;
    hover.pointerEntered(hoverAt(0));
    // Drops the running dwell, so the late tick below has nothing to complete.
    hover.reset();
    EXPECT_EQ(hover, PeekHover());
    EXPECT_EQ(hover.tick(hoverAt(1)), std::nullopt);
}

} // namespace
} // namespace velkin
