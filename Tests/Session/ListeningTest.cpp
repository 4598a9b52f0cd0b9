/*
 * Drives a session made of fakes through presses, releases and typed requests, and checks when
 * listening starts, what it gathers and how the turn ends. Sound goes from the microphone to a
 * transcription session; the transcript, the screenshots and attached images then go to the model.
 * The tests read what the fakes recorded. Those records grow over the life of a harness, so counts
 * in a test with several turns include the earlier ones.
 */
#include "Session/SessionHarness.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

TEST(ListeningTest, ATapCancelsListeningAndClosesItsSession)
{
    // Whether the session is open at the tap or opens after it, it is closed
    // and never hears a word.
    for (const bool opensFirst : { true, false }) {
        SessionHarness h;
        // With this gate closed the session is still being opened when the key goes up; opening it
        // afterwards makes the session arrive after the cancel.
        if (!opensFirst)
            h.stt.opening.close();

        // A hold of 299 ms still counts as a tap and ends as cancelled, not replied.
        h.hold(299ms);
        h.stt.opening.open();
        h.microphone.deliver("late", 0.1);
        h.settle();

        EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Cancelled }) << opensFirst;
        EXPECT_EQ(h.coordinator().state(), SessionState::idle());
        EXPECT_FALSE(h.microphone.isCapturing());
        EXPECT_EQ(h.overlay.homeFlights, QList<std::optional<double>> { std::nullopt });
        // An ASSERT, because the lines below index into the list and must not run when it is
        // empty.
        ASSERT_EQ(h.transcription.sessions.size(), 1);
        EXPECT_TRUE(h.transcription.sessions[0]->cancelled);
        EXPECT_FALSE(h.transcription.sessions[0]->finished);
        EXPECT_TRUE(h.transcription.sessions[0]->chunks().isEmpty());
        EXPECT_TRUE(h.model.requests.isEmpty());
    }
}

TEST(ListeningTest, ARefusedPressSwallowsItsRelease)
{
    SessionHarness h;
    h.isHotkeyEnabled = false;

    // The hold is a press and a release, so the release must leave no trace either: no end of a
    // highlight and no outcome.
    h.hold();

    EXPECT_EQ(h.ignoredPresses, 1);
    EXPECT_FALSE(h.overlay.calls.contains(QStringLiteral("beginHighlight")));
    EXPECT_FALSE(h.overlay.calls.contains(QStringLiteral("endHighlight")));
    EXPECT_TRUE(h.observer.outcomes.isEmpty());

    h.isHotkeyEnabled = true;
    // The same harness now completes a turn, which shows that the refused press left nothing
    // behind.
    h.hold();
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
}

TEST(ListeningTest, APressWhileNotReadyStillCancelsTheRunningTurn)
{
    SessionHarness h;
    h.press();
    h.isReadyToListen = false;

    // This press does two things: it is counted as blocked, and it cancels the turn the first
    // press began. It opens no session, so the one counted below belongs to the first press.
    h.press();
    h.release();

    EXPECT_EQ(h.blocked, 1);
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Cancelled });
    EXPECT_EQ(h.coordinator().state(), SessionState::idle());
    EXPECT_EQ(h.transcription.sessions.size(), 1);
}

// Each kind of turn waits only on what it uses: a machine that cannot
// listen still takes typed turns, and one that cannot see the screens takes
// neither.
TEST(ListeningTest, ATypedTurnNeedsNoMicrophone)
{
    SessionHarness h;
    h.isReadyToListen = false;
    h.coordinator().submitText(QStringLiteral("what is on my screen?"));
    h.settle();
    EXPECT_EQ(h.blocked, 0);
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });

    h.hold();
    EXPECT_EQ(h.blocked, 1) << "a spoken turn still needs the microphone";

    h.isReadyToType = false;
    h.coordinator().submitText(QStringLiteral("and now?"));
    h.settle();
    EXPECT_EQ(h.blocked, 2);
    // Still the one outcome of the first typed turn: a blocked turn adds to the blocked count but
    // reports no outcome.
    EXPECT_EQ(h.observer.outcomes.size(), 1);
}

TEST(ListeningTest, AMicrophoneThatFailsEndsTheTurnAndOpensNoSession)
{
    SessionHarness h;
    h.microphone.failure = std::make_exception_ptr(std::runtime_error("no input device"));

    h.press();
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Failed });
    EXPECT_EQ(h.coordinator().state(), SessionState::idle());
    // The turn already failed at the press, so this release must not add a second outcome or take
    // a screenshot.
    h.release();
    h.settle();

    EXPECT_TRUE(h.transcription.sessions.isEmpty());
    EXPECT_EQ(h.screens.calls, 0);
    EXPECT_EQ(h.observer.outcomes.size(), 1);
}

TEST(ListeningTest, WordsStillOnTheirWayAtTheReleaseReachTheSessionBeforeItFinishes)
{
    SessionHarness h;
    h.press();
    h.microphone.deliver("first", 0.2);
    h.settle();
    h.advance(500ms);

    // The last chunk has left the audio thread but not yet been handled.
    h.microphone.deliver("last", 0.3);
    h.release();

    ASSERT_EQ(h.transcription.sessions.size(), 1);
    // Checked before settling, so the release itself must have passed the waiting chunk on. The
    // outer parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(h.transcription.sessions[0]->chunks(), (QList<QByteArray> { "first", "last" }));
    h.settle();
    EXPECT_TRUE(h.transcription.sessions[0]->finished);
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
}

TEST(ListeningTest, TheMicrophoneButtonListensWithoutCapturingStrokes)
{
    SessionHarness h;

    h.coordinator().pressFromMic();
    h.release();
    h.hold();

    // Two starts but one highlight: the highlight comes from the hotkey hold, not from the button.
    EXPECT_EQ(h.overlay.calls.count(QStringLiteral("beginHighlight")), 1);
    EXPECT_EQ(h.microphone.starts, 2);
}

TEST(ListeningTest, CircledStrokesAreDrawnIntoFreshScreenshots)
{
    SessionHarness h;
    const QList<UserStroke> strokes { { 1, { QPointF(1, 2), QPointF(3, 4) } } };
    h.overlay.strokes = strokes;

    h.hold();

    // One capture at key-down and a second one for the strokes. The typed turn below takes a
    // single capture, which makes three.
    EXPECT_EQ(h.screens.calls, 2);
    EXPECT_EQ(h.compositor.strokes, QList<QList<UserStroke>> { strokes });

    // A typed turn afterwards draws nothing of the last spoken turn's strokes.
    h.overlay.strokes.clear();
    h.coordinator().submitText(QStringLiteral("and this?"));
    EXPECT_EQ(h.screens.calls, 3);
    EXPECT_EQ(h.compositor.strokes.size(), 1);
}

TEST(ListeningTest, ASecondCaptureThatFailsLeavesTheKeyDownScreenshots)
{
    SessionHarness h;
    h.overlay.strokes = { { 1, { QPointF(1, 2) } } };
    h.press();
    // Set after the press, when the first capture is already taken, so it is the second one that
    // fails.
    h.screens.failure = std::make_exception_ptr(std::runtime_error("screen gone"));
    h.advance(500ms);
    h.release();

    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
    ASSERT_EQ(h.model.requests.size(), 1);
    EXPECT_EQ(h.model.requests[0].images, QList<LabeledImage> { screenCapture(1).image });
    // Without a second capture nothing is drawn, and the turn goes on with the plain key-down
    // image.
    EXPECT_TRUE(h.compositor.strokes.isEmpty());
}

TEST(ListeningTest, TheComposersImagesGoWithTheSpokenTurnOnly)
{
    const ImageAttachment plan { QUuid::createUuid(), QStringLiteral("plan.png"), "plan", QSize(2, 2) };
    const ImageAttachment typed { QUuid::createUuid(), QStringLiteral("typed.png"), "typed", QSize(2, 2) };
    SessionHarness h;
    h.pendingAttachments = { plan };

    h.coordinator().submitText(QStringLiteral("look"), { typed });
    // The typed turn sends the images passed with it and leaves the composer's pending one for the
    // spoken turn, which then clears it once.
    EXPECT_EQ(h.pendingAttachments.size(), 1);
    h.hold();

    EXPECT_EQ(h.clearedAttachments, 1);
    ASSERT_EQ(h.model.requests.size(), 2);
    EXPECT_EQ(h.model.requests[0].images.first(), typed.labeledImage());
    // The attachments first, then the screens.
    EXPECT_EQ(h.model.requests[1].images, (QList<LabeledImage> { plan.labeledImage(), screenCapture(1).image }));
    EXPECT_TRUE(h.chatTexts().contains(QStringLiteral("what is this?\n\U0001F4CE plan.png")));
}

TEST(ListeningTest, TheAppInFrontAddsItsGuideWhenReadInTime)
{
    SessionHarness h;
    h.appContext = AppContext { QStringLiteral("Notes"), std::nullopt, std::nullopt, std::nullopt };

    h.coordinator().submitText(QStringLiteral("how do I pin this?"));
    EXPECT_EQ(h.guidesUsed, QStringList { QStringLiteral("notes") });
    EXPECT_TRUE(h.model.requests[0].systemPrompt.contains(u"A list of notes."));

    // A read that takes longer than 0.3 s leaves the guide out.
    h.appContextGate.close();
    h.coordinator().submitText(QStringLiteral("and now?"));
    // The closed gate holds the read, so the second request waits too and the count stays at one
    // until 300 ms have passed.
    EXPECT_EQ(h.model.requests.size(), 1);
    h.advance(300ms);
    ASSERT_EQ(h.model.requests.size(), 2);
    EXPECT_FALSE(h.model.requests[1].systemPrompt.contains(u"A list of notes."));
    EXPECT_EQ(h.guidesUsed.size(), 1);
    // Lets the held read finish before the harness is destroyed.
    h.appContextGate.open();
}
