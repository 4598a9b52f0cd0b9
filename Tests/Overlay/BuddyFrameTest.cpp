/*
 * Checks what a BuddyFrame derives for one display from a BuddyState, a window width and a time.
 * The fixture's frames share one state, so a test can write to it once and compare displays.
 * Changes made to the state after a frame was built show at its next read. Time moves only through
 * setNow, which lets the tests check exact points on a fade or typing curve.
 */
#include "Overlay/BuddyFrame.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velkin {
namespace {

class BuddyFrameTest : public ::testing::Test {
protected:
    BuddyFrame& frameFor(quint32 display)
    {
        auto* frame = new BuddyFrame(&state);
        frame->setState(&state);
        frame->setDisplayID(display);
        frame->setWindowWidth(1440);
        frame->setNow(now);
        return *frame;
    }

    // Start times are set as offsets from this instant, so the elapsed time in each check is
    // exact.
    const QDateTime now = QDateTime(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);
    BuddyState state;
};

TEST_F(BuddyFrameTest, TheCompanionShowsOnItsDisplayOnlyAndSpawnFlightsOnTheirs)
{
    state.setActiveDisplayID(1);
    state.setPosition({ 100, 100 });
    state.setLabelText(QStringLiteral("right here!"));
    state.appendSpawnFlight({ .id = QUuid::createUuid(), .displayID = 2, .from = { 0, 0 }, .to = { 100, 0 },
                              .colorHex = QStringLiteral("#6CC070"), .start = now.addMSecs(-300) });
    BuddyFrame& here = frameFor(1);
    BuddyFrame& there = frameFor(2);
    EXPECT_EQ(here.companionOpacity(), 1);
    EXPECT_EQ(there.companionOpacity(), 0);
    // The label's centre lies 14 right of and 22 below the position: (100, 100) gives (114, 122).
    EXPECT_EQ(here.labelCentre(), QPointF(114, 122));
    EXPECT_TRUE(here.spawnFlights().isEmpty());
    ASSERT_EQ(there.spawnFlights().size(), 1);

    // Hidden: nothing of the companion anywhere, but the mark still flies,
    // half way at 0.3 s.
    state.setIsVisible(false);
    // No fade start is set, so hiding takes the opacity to 0 at once. With the companion hidden,
    // the mark alone keeps the other display's frame asking for frames.
    EXPECT_EQ(here.companionOpacity(), 0);
    const QVariantMap mark = there.spawnFlights().first().toMap();
    EXPECT_EQ(mark.value(QStringLiteral("position")).toPointF(), QPointF(50, 0));
    EXPECT_DOUBLE_EQ(mark.value(QStringLiteral("size")).toDouble(), 15);
    EXPECT_DOUBLE_EQ(mark.value(QStringLiteral("glowRadius")).toDouble(), 5.25);
    EXPECT_TRUE(there.needsFrames());
}

TEST_F(BuddyFrameTest, EachModeHasItsGlyphAndListeningInHomeKeepsATintedTriangle)
{
    state.setActiveDisplayID(1);
    BuddyFrame& frame = frameFor(1);
    state.setMode(BuddyMode::listening());
    EXPECT_TRUE(frame.showsWaveform());
    EXPECT_EQ(frame.triangleModeOpacity(), 0);
    EXPECT_TRUE(frame.glyphsMove());

    state.setListensInHome(true);
    // The tint reaches the triangle only: color() keeps the state's own blue while triangleColor()
    // changes.
    EXPECT_FALSE(frame.showsWaveform());
    EXPECT_EQ(frame.triangleModeOpacity(), 1);
    EXPECT_EQ(frame.triangleColor(), QColor(0x7B, 0x8C, 0xE0));
    EXPECT_EQ(frame.color(), QColor(0x33, 0x80, 0xFF));

    state.setMode(BuddyMode::thinking());
    EXPECT_TRUE(frame.showsSpinner());
    // The mode is still thinking, but the companion is now on display 2, so display 1 has no glyph
    // to animate.
    state.setActiveDisplayID(2);
    EXPECT_FALSE(frame.glyphsMove());
}

TEST_F(BuddyFrameTest, TimedTextsFollowTheirCurvesAndEmptyOnesShowNothing)
{
    state.setActiveDisplayID(1);
    // Only 300 of the window's 1440 points are left on the right, so the bubble goes to the left:
    // its origin is 1140 - 354 = 786 across and 50 + 22 = 72 down.
    state.setPosition({ 1140, 50 });
    BuddyFrame& frame = frameFor(1);
    EXPECT_FALSE(frame.needsFrames());

    state.setStreamBubbleText(QString());
    // A start time alone makes the frame ask for frames, even while the empty text shows no
    // bubble. Once there is text, its first letter stands at zero elapsed time.
    state.setStreamBubbleStart(now);
    EXPECT_FALSE(frame.hasAgentBubble());
    EXPECT_TRUE(frame.needsFrames());
    state.setStreamBubbleText(QStringLiteral("Report ready"));
    EXPECT_EQ(frame.agentBubbleText(), QStringLiteral("R"));
    EXPECT_EQ(frame.agentBubbleOrigin(), QPointF(786, 72));

    state.setCaptionText(QStringLiteral("   "));
    state.setCaptionStart(now);
    EXPECT_FALSE(frame.hasCaption());

    state.setQuipText(QStringLiteral("nice"));
    state.setQuipReduceMotion(true);
    state.setQuipStart(now.addSecs(-1));
    EXPECT_EQ(frame.quipOpacity(), 1);
    // With reduced motion the quip is gone at the very moment its fade starts; there is no ramp
    // down from 1.
    state.setQuipFadeStart(now);
    EXPECT_EQ(frame.quipOpacity(), 0);

    // A greeting types its caption from 1.07 s; the companion fades in from
    // the start when the greeting brings it.
    state.setGreetingText(QStringLiteral("Hello"));
    // At 300 ms the fade in is half done while the caption has not begun. Moving the frame to 780
    // ms makes 1080 ms since the start, just past 1.07 s, so one letter is typed.
    state.setGreetingStart(now.addMSecs(-300));
    EXPECT_FALSE(frame.hasGreeting());
    EXPECT_DOUBLE_EQ(frame.greetingFadeIn(), 0.5);
    state.setGreetingFadesIn(false);
    EXPECT_EQ(frame.greetingFadeIn(), 1);
    frame.setNow(now.addMSecs(780));
    EXPECT_EQ(frame.greetingCaption(), QStringLiteral("H"));
}

// Near the screen's right edge each caption is mirrored to the companion's
// left, whole on the screen, instead of running off it.
TEST_F(BuddyFrameTest, CaptionsBesideACompanionNearTheRightEdgeStayOnTheScreen)
{
    const QString text = QStringLiteral("exactly. marked and understood (\u00AC\u203F\u00AC)");
    state.setActiveDisplayID(1);
    state.setPosition({ 1700, 500 });
    BuddyFrame& frame = frameFor(1);
    frame.setWindowWidth(1920);
    state.setCaptionText(text);
    state.setCaptionReduceMotion(true);
    state.setCaptionStart(now);
    state.setQuipText(text);
    state.setQuipReduceMotion(true);
    state.setQuipStart(now);
    ASSERT_TRUE(frame.hasCaption());
    // The pill is far wider than 200 points: it ends left of the companion.
    for (const QPointF origin : { frame.captionOrigin(), frame.quipOrigin() }) {
        EXPECT_GE(origin.x(), 8);
        EXPECT_LT(origin.x(), 1700 - 200) << origin.x();
    }

    state.setPosition({ 300, 500 });
    // With room on the right the caption starts 10 right of and 14 below the companion.
    EXPECT_EQ(frame.captionOrigin(), QPointF(310, 514)) << "with room on the right, it stays there";
}

TEST_F(BuddyFrameTest, AFadeTellsTheClockHowLongToTick)
{
    state.setActiveDisplayID(1);
    BuddyFrame& frame = frameFor(1);
    // The fade runs from this opacity to that of the new visibility over 300 ms, so 150 ms in, the
    // companion stands at 1 - 0.5 = 0.5.
    state.setVisibilityFadeFrom(1);
    state.setVisibilityFadeStart(now);
    state.setIsVisible(false);
    EXPECT_EQ(frame.fadeUntil(), now.addMSecs(300));
    EXPECT_EQ(frame.companionOpacity(), 1);
    frame.setNow(now.addMSecs(150));
    EXPECT_DOUBLE_EQ(frame.companionOpacity(), 0.5);
}

} // namespace
} // namespace velkin
