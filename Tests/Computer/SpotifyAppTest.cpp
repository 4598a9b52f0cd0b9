/*
 * Checks what becomes of a request to play or control music, depending on whether the app is
 * installed, running and open to commands. The tests set that state on a fake system, send a
 * request through SpotifyApp, and compare the outcome with the launches, opened links and commands
 * the fake recorded. A sleeper that returns at once stands in for the waits, and its list of
 * durations shows how long the app was given. A play request can fall back to opening a link, and
 * a cancelled request ends as NothingToDo.
 */
#include "Computer/InstantSleeper.h"
#include "Computer/SpotifyApp.h"
#include "TestSupport/FakeSpotifySystem.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

const SpotifyItem track { QStringLiteral("spotify:track:4uLU6hMCjMI75M1A2tKUQC"), QStringLiteral("Song"), {} };

class SpotifyAppTest : public ::testing::Test {
protected:
    // The system and the sleeper are declared first because members are built in this order and
    // destroyed in reverse: the app uses both for as long as it exists.
    FakeSpotifySystem system;
    InstantSleeper sleeper;
    SpotifyApp spotify { { system, sleeper } };
};

TEST_F(SpotifyAppTest, WithoutTheAppPlaysInTheWebPlayerAndControlsNothing)
{
    system.installed = false;
    EXPECT_EQ(runAsync(spotify.play(track, {})), SpotifyOutcome::NotInstalled);
    // The web address is built from the track's URI, whose kind and id become the path.
    EXPECT_EQ(system.opened, QStringList { QStringLiteral("https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC") });
    EXPECT_EQ(runAsync(spotify.control(SpotifyControl::Pause, {})), SpotifyOutcome::NotInstalled);
    // Still the one link from play(): a control request has nothing to open in the browser.
    EXPECT_EQ(system.opened.size(), 1);
}

TEST_F(SpotifyAppTest, AnInvalidLinkFailsWithoutStartingTheApp)
{
    system.running = false;
    // The link is checked before the app is brought up, so a bad one costs no launch.
    EXPECT_EQ(runAsync(spotify.play({ QStringLiteral("jazz"), QStringLiteral("Jazz"), {} }, {})),
        SpotifyOutcome::Failed);
    EXPECT_EQ(system.launches, 0);
}

TEST_F(SpotifyAppTest, OnlyResumeStartsTheAppAndItIsCommandedOnceItSettled)
{
    system.running = false;
    // With the app not running there is nothing to pause or skip, so these three end without a
    // launch.
    for (const SpotifyControl control : { SpotifyControl::Pause, SpotifyControl::Next, SpotifyControl::Previous })
        EXPECT_EQ(runAsync(spotify.control(control, {})), SpotifyOutcome::NothingToDo);
    EXPECT_EQ(system.launches, 0);

    system.runningAfterChecks = 2;
    EXPECT_EQ(runAsync(spotify.control(SpotifyControl::Resume, {})), SpotifyOutcome::Played);
    EXPECT_EQ(system.launches, 1);
    // Three waits of half a second while the app comes up, then two seconds for it to settle
    // before the command is sent.
    EXPECT_EQ(sleeper.sleeps, (QList<std::chrono::milliseconds> { 500ms, 500ms, 500ms, 2000ms }));
    EXPECT_EQ(system.commands, QStringList { QStringLiteral("control 1") });
}

TEST_F(SpotifyAppTest, AnAppThatNeverStartsFallsBackToTheLink)
{
    system.running = false;
    EXPECT_EQ(runAsync(spotify.play(track, {})), SpotifyOutcome::Failed);
    // Twenty checks and no settling wait. At the half second seen in the test above, that is about
    // ten seconds.
    EXPECT_EQ(sleeper.sleeps.size(), 20);
    // The app is installed, so the fallback is the track's own URI and not the web address.
    EXPECT_EQ(system.opened, QStringList { track.uri });
    EXPECT_TRUE(system.commands.isEmpty());
}

TEST_F(SpotifyAppTest, AsksForThePermissionTwiceAtMostAndFallsBackToTheLinkWhenTheCommandFails)
{
    // The answers are given in turn: the first makes the app wait one second and ask again, the
    // second lets the command through.
    system.permissions = { SpotifyPermission::NotRunning, SpotifyPermission::Allowed };
    EXPECT_EQ(runAsync(spotify.play(track, {})), SpotifyOutcome::Played);
    EXPECT_EQ(sleeper.sleeps, QList<std::chrono::milliseconds> { 1000ms });
    EXPECT_EQ(system.commands, QStringList { QStringLiteral("play ") + track.uri });

    system.permissions = { SpotifyPermission::Refused };
    EXPECT_EQ(runAsync(spotify.control(SpotifyControl::Next, {})), SpotifyOutcome::NotAllowed);

    system.commandsSucceed = false;
    EXPECT_EQ(runAsync(spotify.play(track, {})), SpotifyOutcome::Failed);
    // One link in total, so neither the play that succeeded nor the refused control opened
    // anything.
    EXPECT_EQ(system.opened, QStringList { track.uri });
}

// The turn that asked was cancelled (Escape, a new turn): before anything
// started, or while the app was being brought up.
TEST_F(SpotifyAppTest, ACancelledRequestStartsOpensAndCommandsNothingMore)
{
    const CancelToken stopped;
    stopped.cancel();
    system.running = false;
    EXPECT_EQ(runAsync(spotify.play(track, stopped)), SpotifyOutcome::NothingToDo);
    EXPECT_EQ(runAsync(spotify.control(SpotifyControl::Resume, stopped)), SpotifyOutcome::NothingToDo);
    EXPECT_EQ(system.launches, 0);

    // Stopped at the third check of a launch that never ends.
    class StoppingSleeper final : public Sleeper {
    public:
        // Counts the waits and cancels on the third. The token arrives by value, yet cancelling it
        // stops the request, since copies of a token share one state.
        int sleeps = 0;
        QCoro::Task<void> sleep(std::chrono::milliseconds, CancelToken wake) override
        {
            if (++sleeps == 3)
                wake.cancel();
            co_return;
        }
    } stopping;
    SpotifyApp stoppable({ system, stopping });
    EXPECT_EQ(runAsync(stoppable.play(track, CancelToken())), SpotifyOutcome::NothingToDo);
    EXPECT_EQ(stopping.sleeps, 3);
    // Both apps use the same fake system, so this count includes the two requests above, which
    // launched nothing.
    EXPECT_EQ(system.launches, 1);
    EXPECT_TRUE(system.opened.isEmpty()) << "no link opened in its place";
    EXPECT_TRUE(system.commands.isEmpty());

    // Cancelled while the permission is asked again.
    system.running = true;
    system.permissions = { SpotifyPermission::NotRunning, SpotifyPermission::Allowed };
    // Makes the next wait the third one, so the cancel falls between the two permission questions.
    // The second answer would be Allowed, yet no command follows.
    stopping.sleeps = 2;
    EXPECT_EQ(runAsync(stoppable.control(SpotifyControl::Next, CancelToken())), SpotifyOutcome::NothingToDo);
    EXPECT_TRUE(system.commands.isEmpty());
}

} // namespace
} // namespace velkin
