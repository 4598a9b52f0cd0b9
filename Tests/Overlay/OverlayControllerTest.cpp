/*
 * Drives an OverlayController against a fake desktop and a virtual clock and reads the outcome
 * from its BuddyState. Looks at the pointer happen when a test calls followTick, and flights
 * progress when the clock is advanced: finish lets time pass before waiting for a task, while
 * runAsync alone shows that a task ends without more time. Points go in as global ones with y up
 * and come out in the state as local ones with y down. While following, the companion rests 35
 * right of and 25 below the pointer.
 */
#include "OverlayControllerFixture.h"

#include "Core/Overlay/CompanionFade.h"
#include "Core/Overlay/CompanionGeometry.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace velkin {
namespace {

using OverlayControllerTest = OverlayControllerFixture;

TEST_F(OverlayControllerTest, MakesAWindowPerDisplayAndRebuildsThemWhenTheDisplaysChange)
{
    installed();
    EXPECT_EQ(windowsMade, (QList<quint32> { left, right }));

    windowsMade.clear();
    // The two displays that stay get new windows as well, not just the added one, and windows are
    // made in the order the desktop lists the displays.
    desktop.change({ desktop.screens[0], desktop.screens[1], { 3, QRectF(-800, 0, 800, 600) } });
    EXPECT_EQ(windowsMade, (QList<quint32> { left, right, 3 }));
    EXPECT_EQ(controller->windowDisplays().size(), 3);

    desktop.change({});
    EXPECT_TRUE(controller->windowDisplays().isEmpty());
    // With no display left, a look must cope with having nowhere to put the companion and leaves
    // the active display unset.
    controller->followTick();
    EXPECT_EQ(state().activeDisplayID(), std::nullopt);
}

TEST_F(OverlayControllerTest, FollowsThePointerToItsRestPointOnWhicheverDisplayItIsOn)
{
    installed();
    controller->followTick();
    EXPECT_EQ(state().activeDisplayID(), left);
    EXPECT_EQ(state().position(), QPointF(135, 125));

    desktop.mouse = onRight({ 60, 80 });
    controller->followTick();
    EXPECT_EQ(state().activeDisplayID(), right);
    EXPECT_EQ(state().position(), QPointF(95, 105));

    // Over no display: the first one, with the pointer's point relative to
    // it, the companion kept whole inside it.
    desktop.mouse = { -100, 1000 };
    // On display 1 this pointer is at (-100, 900 - 1000) = (-100, -100). The rest point would be
    // (-65, -75), so both coordinates are raised to the glyph's reach.
    controller->followTick();
    EXPECT_EQ(state().activeDisplayID(), left);
    EXPECT_EQ(state().position(), QPointF(CompanionGeometry::glyphReach, CompanionGeometry::glyphReach));

    // A pointer at rest writes nothing.
    QSignalSpy changes(&state(), &BuddyState::changed);
    controller->followTick();
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(OverlayControllerTest, LooksForThePointerLessOftenOnceItRestsAndQuicklyWhileItMovesOrHighlights)
{
    installed();
    const double quick = 0.016;
    const double resting = 0.066;
    EXPECT_EQ(controller->followInterval(), quick);
    // Thirty looks without a move keep the quick interval; the one after them slows it.
    for (int look = 0; look < 30; ++look)
        controller->followTick();
    EXPECT_EQ(controller->followInterval(), quick);
    controller->followTick();
    EXPECT_EQ(controller->followInterval(), resting);

    controller->beginHighlight();
    EXPECT_EQ(controller->followInterval(), quick);
    // Highlighting does not restart the count of still looks: a single look after it ends is
    // enough to slow down again.
    controller->endHighlight();
    controller->followTick();
    EXPECT_EQ(controller->followInterval(), resting);

    // One point of movement is enough to be quick again.
    desktop.mouse = onLeft({ 101, 100 });
    controller->followTick();
    EXPECT_EQ(controller->followInterval(), quick);
    EXPECT_EQ(state().position(), QPointF(136, 125));
}

// Where the desktop reports the pointer's motion, a resting pointer is not
// looked for at all until it moves; highlighting and a companion coming back
// from a flight look at once.
TEST_F(OverlayControllerTest, WhereTheDesktopReportsMotionARestingPointerIsNotLookedForUntilItMoves)
{
    // Set before the install, so that the controller finds a desktop that reports motion from its
    // first look on.
    desktop.reportsMotion = true;
    installed();
    const auto rest = [&] {
        // 31 looks, one more than the thirty that still keep the quick interval.
        for (int look = 0; look <= 30; ++look)
            controller->followTick();
    };
    rest();
    EXPECT_TRUE(controller->isWaitingForMotion());
    EXPECT_TRUE(desktop.isCallingOnMotion());

    // The motion call ends the waiting by itself, before any look; the companion moves only with
    // the next followTick.
    desktop.move(onLeft({ 200, 100 }));
    EXPECT_FALSE(controller->isWaitingForMotion());
    EXPECT_EQ(controller->followInterval(), 0.016);
    controller->followTick();
    EXPECT_EQ(state().position(), QPointF(235, 125));

    controller->beginHighlight();
    // While highlighting, even a long rest must not stop the looks.
    rest();
    EXPECT_FALSE(controller->isWaitingForMotion());
    controller->endHighlight();

    // A motion before the desktop took the call is never reported: the look
    // after the call finds it.
    desktop.movesWhileCalled = onLeft({ 300, 100 });
    // One look suffices here, as the pointer had already rested through the highlight. The pointer
    // moves while the controller is asking for motion, so it has to give up the call and go on
    // looking; otherwise it would wait for a motion that has already happened.
    controller->followTick();
    EXPECT_FALSE(controller->isWaitingForMotion());
    EXPECT_FALSE(desktop.isCallingOnMotion());
    controller->followTick();
    EXPECT_EQ(state().position(), QPointF(335, 125));

    rest();
    ASSERT_TRUE(controller->isWaitingForMotion());
    finish(controller->flyToAndPoint(onLeft({ 700, 400 }), left, std::nullopt));
    EXPECT_FALSE(controller->isWaitingForMotion());
    rest();
    finish(controller->returnHome());
    EXPECT_FALSE(controller->isWaitingForMotion());
}

// The glyph is carried after the companion's position on the follow beats,
// by the time that passed, which keeps the beats quick until it has come to
// rest; it stands wherever a flight puts the companion, frame by frame.
TEST_F(OverlayControllerTest, TheGlyphSpringsAfterThePositionOnTheBeatsAndJumpsWithAFlight)
{
    installed();
    const auto beat = [&] {
        // Time has to pass before each look, since the glyph is moved by the time elapsed; 16 ms
        // matches the quick interval.
        clock.advance(16ms);
        controller->followTick();
    };
    const auto glideTo = [&](QPointF rest) {
        int beats = 0;
        // The comparison is exact, so the glyph has to land on the rest point and not merely draw
        // near it. The limit of 200 beats ends the loop if it never does.
        for (; beats < 200 && state().glyphPosition() != rest; ++beats) {
            beat();
            EXPECT_EQ(controller->followInterval(), 0.016) << "beat " << beats;
        }
        EXPECT_EQ(state().glyphPosition(), rest);
        return beats;
    };
    beat();
    ASSERT_EQ(state().position(), QPointF(135, 125));
    glideTo(QPointF(135, 125));

    // Across the display: the pointer is still again after the first beat,
    // and the glyph takes longer than the still looks that slow the beats.
    desktop.mouse = onLeft({ 1300, 800 });
    QList<QPointF> glyph;
    QObject::connect(&state(), &BuddyState::glyphPositionChanged, [&] { glyph.append(state().glyphPosition()); });
    const int beats = glideTo(QPointF(1335, 825));
    // More than 31 beats shows that the moving glyph, not the pointer, kept the interval quick.
    // Fewer than 90 keeps the glide under 90 x 16 ms = 1.44 s.
    EXPECT_GT(beats, 31);
    EXPECT_LT(beats, 90) << "the glyph took too long";
    // One change per beat: the glyph is neither written twice in a beat nor left standing in one.
    EXPECT_EQ(glyph.size(), beats);
    // Still from then on, the beats slow down as they do for a resting pointer.
    for (int look = 0; look < 31; ++look)
        beat();
    EXPECT_EQ(controller->followInterval(), 0.066);

    // A flight draws the glyph where it puts the companion, frame by frame.
    glyph.clear();
    QList<QPointF> flown;
    QObject::connect(&state(), &BuddyState::positionChanged, [&] { flown.append(state().position()); });
    finish(controller->flyToAndPoint(onLeft({ 700, 400 }), left, std::nullopt));
    EXPECT_GT(flown.size(), 10);
    // Equal lists mean that each position of the flight was also given to the glyph, in the same
    // order and without lag.
    EXPECT_EQ(glyph, flown);
    EXPECT_EQ(controller->followInterval(), 0.016) << "the pointer may have gone on while it flew";
}

TEST_F(OverlayControllerTest, TheDockCursorChoiceHidesTheCompanionAtOnceAndSettingsFadeIt)
{
    settings.setDockCursor(true);
    settings.setBuddyColorHex(QStringLiteral("#112233"));
    // There is no install here: the constructor alone applies the settings, and without a fade, so
    // a hidden companion does not flash up at the start.
    make();
    EXPECT_FALSE(state().isVisible());
    EXPECT_EQ(state().visibilityFadeStart(), std::nullopt);
    EXPECT_EQ(state().colorHex(), QStringLiteral("#112233"));

    settings.setDockCursor(false);
    // A changed setting takes effect through this call. The fade in starts from 0 because the
    // companion was fully hidden.
    controller->applySettings();
    EXPECT_TRUE(state().isVisible());
    EXPECT_EQ(state().visibilityFadeStart(), clock.now());
    EXPECT_EQ(state().visibilityFadeFrom(), 0);

    // Hidden half way through: the fade out starts from where it had got.
    pass(150ms);
    // 150 ms of the 300 ms fade have passed, so it has reached 0.5. Starting the fade out from 1
    // would make the companion jump brighter first.
    controller->setVisible(false);
    EXPECT_FALSE(state().isVisible());
    EXPECT_DOUBLE_EQ(state().visibilityFadeFrom(), 0.5);
}

TEST_F(OverlayControllerTest, FlyingToAPointStaysInsideTheDisplayPointsAndWaitsToBeSentHome)
{
    installed();
    controller->followTick();
    // Pointing stops 8 right of and 12 below the target, here (1446, 462). The companion is kept
    // 20 inside the display, so x becomes 1440 - 20 = 1420. Without a text the label falls back to
    // a default one.
    finish(controller->flyToAndPoint(onLeft({ 1438, 450 }), left, std::nullopt));
    EXPECT_EQ(state().position(), QPointF(1420, 462));
    EXPECT_EQ(state().labelText(), QStringLiteral("right here!"));
    EXPECT_EQ(state().labelScale(), 1);
    EXPECT_FALSE(state().isFlying());
    EXPECT_EQ(state().scale(), 1);
    EXPECT_EQ(state().glowRadius(), 8);

    // Sent away: the pointer moving does not move it.
    desktop.mouse = onLeft({ 300, 300 });
    controller->followTick();
    EXPECT_EQ(state().position(), QPointF(1420, 462));

    // Home is the rest point of the pointer as it is now, (300, 300), not where it was when the
    // companion left. Only after this does the companion follow again.
    finish(controller->returnHome());
    EXPECT_EQ(state().position(), QPointF(335, 325));
    EXPECT_EQ(state().labelText(), std::nullopt);
    EXPECT_EQ(state().rotationDegrees(), -35);
    desktop.mouse = onLeft({ 10, 10 });
    controller->followTick();
    EXPECT_EQ(state().position(), QPointF(45, 35));
}

TEST_F(OverlayControllerTest, ComingHomeFromAnotherDisplayStartsOnTheTopEdge)
{
    installed();
    controller->followTick();
    auto flight = controller->flyToAndPoint(onRight({ 500, 500 }), right, QStringLiteral("there"));
    finish(std::move(flight));
    EXPECT_EQ(state().activeDisplayID(), right);
    EXPECT_EQ(state().labelText(), QStringLiteral("there"));

    // Connected after the arrival, so the path holds the way home alone. It begins above the rest
    // point, at the same x and y = 0, because positions are local to one display and cannot run
    // across two.
    QList<QPointF> path;
    QObject::connect(&state(), &BuddyState::positionChanged, [&] { path.append(state().position()); });
    finish(controller->returnHome(0.5));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(path.first(), QPointF(135, 0));
    EXPECT_EQ(path.last(), QPointF(135, 125));
    EXPECT_EQ(state().activeDisplayID(), left);
}

TEST_F(OverlayControllerTest, ReturningHomeWhileFollowingOnlyForgetsAPark)
{
    installed();
    controller->followTick();
    QSignalSpy changes(&state(), &BuddyState::changed);
    // No time is advanced: while the companion is following, the task has to end at once and leave
    // the state untouched.
    runAsync(controller->returnHome());
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(OverlayControllerTest, AParkedCompanionStaysUntilThePointerMovesMoreThanFourPoints)
{
    settings.setDockCursor(true);
    installed();
    // Parking shows a companion that the setting hides, at once and without a fade. It lands on
    // the exact point, without the offset used for pointing, and finds the display from the point
    // when none is given.
    finish(controller->park(onLeft({ 700, 400 }), std::nullopt, 0.5));
    EXPECT_TRUE(state().isVisible());
    EXPECT_EQ(state().visibilityFadeStart(), std::nullopt);
    EXPECT_EQ(state().position(), QPointF(700, 400));

    // Exactly 4 points from (100, 100) still holds the park; 4.5 ends it, and the companion goes
    // to 104.5 + 35 = 139.5.
    desktop.mouse = onLeft({ 104, 100 });
    controller->followTick();
    EXPECT_EQ(state().position(), QPointF(700, 400));
    desktop.mouse = onLeft({ 104.5, 100 });
    controller->followTick();
    EXPECT_EQ(state().position(), QPointF(139.5, 125));
}

TEST_F(OverlayControllerTest, AFlightOfLessThanAPointJumpsWithoutFlying)
{
    installed();
    finish(controller->park(onLeft({ 700, 400 }), left, 0.5));
    QSignalSpy flying(&state(), &BuddyState::isFlyingChanged);
    // Half a point away, and no time is advanced, so the task can end only if nothing is flown.
    runAsync(controller->park(onLeft({ 700.5, 400 }), left, 0.5));
    EXPECT_EQ(flying.count(), 0);
    EXPECT_EQ(state().position(), QPointF(700.5, 400));
}

TEST_F(OverlayControllerTest, ANewerFlightTakesOverAndTheOlderCallerGoesOnAtOnce)
{
    installed();
    controller->followTick();
    auto first = controller->flyToAndPoint(onLeft({ 800, 400 }), left, QStringLiteral("first"));
    pass(100ms);
    auto second = controller->flyToAndPoint(onLeft({ 200, 600 }), left, QStringLiteral("second"));
    // The older task ends without more time once the second flight has taken over. It still puts
    // up its own label, which the second replaces on arrival, but it must not clear the flying
    // look that now belongs to the second.
    runAsync(std::move(first));
    EXPECT_EQ(state().labelText(), QStringLiteral("first"));
    // The newer flight keeps flying, without the older one's resting look.
    EXPECT_TRUE(state().isFlying());

    finish(std::move(second));
    EXPECT_EQ(state().position(), QPointF(208, 612));
    EXPECT_EQ(state().labelText(), QStringLiteral("second"));
    EXPECT_FALSE(state().isFlying());
}

TEST_F(OverlayControllerTest, AScreenChangeEndsAFlightAndTheCompanionFollowsAgain)
{
    installed();
    controller->followTick();
    auto flight = controller->flyToAndPoint(onLeft({ 800, 400 }), left, std::nullopt);
    pass(100ms);
    // The same displays again: the report of a change ends the flight, even when nothing differs.
    desktop.change(desktop.screens);
    runAsync(std::move(flight));
    EXPECT_FALSE(state().isFlying());
    desktop.mouse = onLeft({ 10, 10 });
    controller->followTick();
    EXPECT_EQ(state().position(), QPointF(45, 35));
}

TEST_F(OverlayControllerTest, PointsAndDisplaysThatDoNotExistMoveNothing)
{
    installed();
    controller->followTick();
    const QPointF resting = state().position();
    const double nan = std::nan("");
    // A point that is not a number and an unknown display are both turned down at once, with no
    // label shown. The companion is not counted as sent away, so it goes on following the pointer.
    runAsync(controller->flyToAndPoint({ nan, 10 }, left, std::nullopt));
    runAsync(controller->flyToAndPoint(onLeft({ 10, 10 }), 77, std::nullopt));
    EXPECT_EQ(state().position(), resting);
    EXPECT_EQ(state().labelText(), std::nullopt);
    desktop.mouse = onLeft({ 10, 10 });
    controller->followTick();
    EXPECT_EQ(state().position(), QPointF(45, 35));

    // Far beyond the display: the companion stays on it.
    finish(controller->flyToAndPoint({ 1e300, -1e300 }, left, std::nullopt));
    // Pointing keeps 20 from the edges, which gives (1440 - 20, 900 - 20). Parking has no such
    // margin, so the far corner below is exactly (0, 0).
    EXPECT_EQ(state().position(), QPointF(1420, 880));
    finish(controller->park({ -1e12, 1e12 }, left, 0.3));
    EXPECT_EQ(state().position(), QPointF(0, 0));
}

TEST_F(OverlayControllerTest, ASpawnFlightLeavesTheCompanionWithAFlashAndOnlyItsOwnMarkIsDropped)
{
    installed();
    controller->followTick();
    // The mark is in the list as soon as the call returns, before any time passes, and starts from
    // the companion's position. The glow rises from 8 to 14 for the flash and is back 100 ms
    // later.
    auto first = controller->flySpawn(QStringLiteral("#6CC070"), onLeft({ 400, 30 }));
    ASSERT_EQ(state().spawnFlights().size(), 1);
    const SpawnFlight flight = state().spawnFlights().first();
    EXPECT_EQ(flight.displayID, left);
    EXPECT_EQ(flight.from, QPointF(135, 125));
    EXPECT_EQ(flight.to, QPointF(400, 30));
    EXPECT_EQ(state().glowRadius(), 14);
    pass(100ms);
    EXPECT_EQ(state().glowRadius(), 8);

    pass(100ms);
    auto second = controller->flySpawn(QStringLiteral("#FF0000"), onLeft({ 10, 10 }));
    // The first mark is now 600 ms old and ends; the second, started 200 ms after it, has flown
    // for 400 ms and must stay. The 200 ms given to it below complete its own 600 ms.
    pass(400ms);
    runAsync(std::move(first));
    ASSERT_EQ(state().spawnFlights().size(), 1);
    EXPECT_EQ(state().spawnFlights().first().colorHex, QStringLiteral("#FF0000"));
    finish(std::move(second), 200ms);
    EXPECT_TRUE(state().spawnFlights().isEmpty());

    // Aimed off the companion's display, or with the companion hidden:
    // nothing flies.
    runAsync(controller->flySpawn(QStringLiteral("#6CC070"), onRight({ 10, 10 })));
    controller->setVisible(false);
    runAsync(controller->flySpawn(QStringLiteral("#6CC070"), onLeft({ 10, 10 })));
    EXPECT_TRUE(state().spawnFlights().isEmpty());
}

} // namespace
} // namespace velkin
