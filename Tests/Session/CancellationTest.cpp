/*
 * Cancels turns in the middle of their work and checks that what arrives afterwards changes
 * nothing. Gates in the session harness hold a turn at a chosen point, a new press, a stop or
 * Escape ends it, and opening the gate then delivers the late result. The same harness follows
 * what a cancelled or finished turn leaves behind: a paused walkthrough that "continue" can pick
 * up for a limited time, a waiting approval, and a computer task held for the next turn.
 */
#include "Session/SessionHarness.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

namespace {

// A one-step walkthrough paused at its first step. The time given is what the pause's age is
// measured from: the tests below resume one after 899 s and find one gone after 900 s.
PausedWalkthrough pausedAt(const QDateTime& at, std::optional<QUuid> chatID = std::nullopt)
{
    const WalkthroughStep step { 1, StepTarget { StepTarget::Unknown {} }, std::nullopt,
        QStringLiteral("click appearance"), std::nullopt };
    return PausedWalkthrough(QStringLiteral("dark mode"), { step }, 0, {}, QStringLiteral("T1"), chatID, at);
}

} // namespace

// The old turn is held at one point, a new press comes, and then what the
// old turn waited for arrives: it must change nothing.
TEST(CancellationTest, ANewPressMakesEveryLateResultOfTheOldTurnHarmless)
{
    // Declared outside the table because the last case's functions refer to it, and they must not
    // outlive it. That case closes it when it holds and opens it again when it lets go.
    Gate runner;
    const struct {
        const char* heldAt;
        // Runs before the turn starts, so it may replace the default reply as well as close a
        // gate.
        std::function<void(SessionHarness&)> hold;
        // Typed turns start from submitText and skip recording and transcription; the two cases
        // that hold the transcription have to be spoken.
        bool isTyped;
        std::function<void(SessionHarness&)> letGo;
    } cases[] = {
        { "the session opening", [](SessionHarness& h) { h.stt.opening.close(); }, false,
            [](SessionHarness& h) { h.stt.opening.open(); } },
        { "the transcript", [](SessionHarness& h) { h.stt.finishing.close(); }, false,
            [](SessionHarness& h) { h.stt.finishing.open(); } },
        { "the screenshots", [](SessionHarness& h) { h.capture.gate.close(); }, true,
            [](SessionHarness& h) { h.capture.gate.open(); } },
        { "screenshots that fail",
            [](SessionHarness& h) {
                h.capture.gate.close();
                // The failure waits behind the closed gate too, so it comes up only after the new
                // press.
                h.screens.failure = std::make_exception_ptr(std::runtime_error("capture stopped"));
            },
            true, [](SessionHarness& h) { h.capture.gate.open(); } },
        { "the app in front", [](SessionHarness& h) { h.appContextGate.close(); }, true,
            [](SessionHarness& h) { h.appContextGate.open(); } },
        { "the reply's next piece",
            [](SessionHarness& h) {
                // The default reply has two pieces, so the gate falls between them: the sentence
                // with its pointer tag has arrived and the blank second piece has not.
                h.gatedModel.piecesBeforeGate = 1;
                h.gatedModel.gate.close();
            },
            true, [](SessionHarness& h) { h.gatedModel.gate.open(); } },
        { "a failing reply",
            [](SessionHarness& h) {
                // Both pieces get through, and the gate holds the stream just before it breaks.
                h.gatedModel.piecesBeforeGate = 2;
                h.gatedModel.gate.close();
                h.model.failure = std::make_exception_ptr(std::runtime_error("stream broke"));
            },
            true, [](SessionHarness& h) { h.gatedModel.gate.open(); } },
        { "a sentence's audio", [](SessionHarness& h) { h.gatedSpeech.gate.close(); }, true,
            [](SessionHarness& h) { h.gatedSpeech.gate.open(); } },
        { "the words spoken before acting",
            [](SessionHarness& h) {
                h.model.pieces = { QStringLiteral("On it. [ACT:click send]") };
                h.gatedSpeech.gate.close();
            },
            true, [](SessionHarness& h) { h.gatedSpeech.gate.open(); } },
        { "the acting run",
            [&runner](SessionHarness& h) {
                h.model.pieces = { QStringLiteral("On it. [ACT:click send]") };
                runner.close();
                // A coroutine lambda reads its captures from the stored function object, so
                // whileActing must not be replaced while a run is suspended in it. Once let go,
                // this run still tries to speak and to change the acting label, which is what a
                // cancelled turn must not let through.
                h.runners.whileActing = [&runner, &h](const ActRun& run) -> QCoro::Task<void> {
                    co_await runner.pass();
                    auto saying = run.callbacks.say(QStringLiteral("Clicked send."));
                    co_await saying;
                    run.callbacks.showActing(QStringLiteral("Mail"));
                    h.events.append(QStringLiteral("act"));
                };
            },
            true, [&runner](SessionHarness&) { runner.open(); } },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.heldAt);
        SessionHarness h;
        // The second piece is blank so that there is a place to stop after the whole sentence
        // without adding anything to say.
        h.model.pieces = { QStringLiteral("Sure thing. [POINT:100,200:ok]"), QStringLiteral(" ") };
        h.coordinator();
        example.hold(h);
        if (example.isTyped)
            h.coordinator().submitText(QStringLiteral("do it"));
        else
            h.hold();

        // The key is pressed and not released, so the new turn stays in listening while the old
        // one's result arrives.
        h.press();
        h.settle();
        // The old turn may already have written to its chat, played audio or begun to act,
        // depending on where it was held. The checks therefore compare with this moment and not
        // with nothing.
        const auto chatsAtPress = h.chatTexts();
        const auto playedAtPress = h.player.played;
        const auto actsAtPress = h.runners.acts.size();
        example.letGo(h);
        h.settle();

        // One outcome in all: the old turn is reported as cancelled once, and its late result does
        // not report it again.
        EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Cancelled });
        EXPECT_EQ(h.coordinator().state(), SessionState::listening());
        EXPECT_FALSE(h.coordinator().isActing());
        EXPECT_EQ(h.runners.acts.size(), actsAtPress) << "no acting run starts after the press";
        EXPECT_TRUE(h.overlay.flights.isEmpty());
        EXPECT_EQ(h.chatTexts(), chatsAtPress);
        EXPECT_TRUE(h.player.queued.isEmpty());
        EXPECT_EQ(h.player.played, playedAtPress);
        // Matters for the two cases whose held work fails: an error from a cancelled turn is not
        // read out.
        EXPECT_FALSE(h.speech.sentences.contains(InteractionCoordinator::spokenErrorLine.toString()));
        // No session is left open but the new press's.
        for (const auto& session : h.transcription.sessions.first(h.transcription.sessions.size() - 1))
            EXPECT_TRUE(session->finished || session->cancelled);
        // The last session belongs to the key still held down, so stopping the old turn must not
        // have reached it.
        EXPECT_FALSE(h.transcription.sessions.last()->cancelled);
        EXPECT_EQ(h.modes().last(), QStringLiteral("listening"));
    }
}

// Stop while a line of the turn is still being made into speech: its audio
// comes after the stop, and is never heard.
TEST(CancellationTest, ALineStillBeingSynthesizedWhenTheTurnIsStoppedIsNeverHeard)
{
    SessionHarness h;
    h.model.pieces = { QStringLiteral("On it. [ACT:click send]") };
    h.runners.whileActing = [&h](const ActRun& run) -> QCoro::Task<void> {
        // Closed inside the acting run and not before the turn, so "On it." is spoken normally and
        // only the line from the run is held.
        h.gatedSpeech.gate.close();
        auto saying = run.callbacks.say(QStringLiteral("Clicked send."));
        co_await saying;
    };
    h.coordinator().submitText(QStringLiteral("do it"));
    h.settle();
    ASSERT_EQ(h.runners.acts.size(), 1);
    EXPECT_FALSE(h.spoken().contains(QStringLiteral("Clicked send.")));

    h.coordinator().cancelCurrentTurn();
    h.gatedSpeech.gate.open();
    h.settle();
    // Without this the last check would prove little: the line was handed to speech synthesis, and
    // it is the playing that was stopped.
    EXPECT_TRUE(h.speech.sentences.contains(QStringLiteral("Clicked send."))) << "its audio came";
    EXPECT_FALSE(h.spoken().contains(QStringLiteral("Clicked send."))) << h.spoken().join(u'|').toStdString();
}

TEST(CancellationTest, ACancelledWalkthroughCanBeResumedInItsOwnChat)
{
    SessionHarness h;
    h.model.pieces = { QStringLiteral("Three steps. [STEP:1:10,20:Appearance:click appearance]") };
    Gate walking;
    walking.close();
    // Reports its step and then stays suspended, which keeps the session in walkthrough(1) until
    // the test cancels it.
    h.runners.whileWalking = [&walking](FakeWalkthroughRunning& runner, CancelToken) -> QCoro::Task<void> {
        runner.callbacks.onStepChanged(1);
        co_await walking.pass();
    };
    h.runners.walkthroughOutcome = { WalkthroughOutcome::Kind::Cancelled };

    h.coordinator().submitText(QStringLiteral("how do I turn on dark mode?"));
    EXPECT_EQ(h.coordinator().state(), SessionState::walkthrough(1));
    const QUuid walkthroughChat = h.chats().chats().first().id;
    // Set before the cancel, since this snapshot is what the session has to keep for a later
    // "continue". It names the chat the walkthrough began in.
    h.runners.walkthroughs[0]->pausedSnapshot = pausedAt(h.clock.now(), walkthroughChat);
    h.coordinator().cancelCurrentTurn();
    EXPECT_FALSE(h.clicks.isRunning);
    // Lets the old walkthrough run to its own end after the cancel; the single outcome below shows
    // that this end is not reported a second time.
    walking.open();
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Cancelled });

    // "continue" resumes it, its words in the walkthrough's chat although the
    // turn itself would join the newer chat.
    const auto newerChat = h.chats().appendUser(QStringLiteral("something else"), ChatTurnTarget::newChat());
    h.transcription.transcript = QStringLiteral("continue");
    h.runners.whileWalking = nullptr;
    h.runners.walkthroughOutcome = { WalkthroughOutcome::Kind::Finished };
    // One second short of the 900 s at which a pause is gone, yet past the 840 s after which its
    // requests open a new turn.
    h.advance(899s);
    h.hold();

    ASSERT_EQ(h.runners.walkthroughs.size(), 2);
    // Gives null when the walkthrough was started in another way, hence the assertion before the
    // pointer is used.
    const auto* resumed = std::get_if<WalkthroughStart::Resumed>(&h.runners.walkthroughs[1]->start.value);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->paused.goal, QStringLiteral("dark mode"));
    // Planned more than 840 s ago: its requests open a new turn.
    EXPECT_TRUE(resumed->newTurnAt);
    EXPECT_EQ(h.chats().chat(walkthroughChat)->messages.last().text, QStringLiteral("continue"));
    // Still just "something else", so the resumed words were not added to both chats.
    EXPECT_EQ(h.chats().chat(*newerChat)->messages.size(), 1);
    EXPECT_EQ(h.observer.outcomes.last(), TurnOutcome::Replied);

    // Finished: nothing is left to continue, so the words go to the model.
    h.model.pieces = { QStringLiteral("Continue what?") };
    h.hold();
    EXPECT_EQ(h.runners.walkthroughs.size(), 2);
    // The opening question and this last "continue". The resuming one went straight to the
    // walkthrough without a model request.
    EXPECT_EQ(h.model.requests.size(), 2);
}

TEST(CancellationTest, AWalkthroughPausedFifteenMinutesAgoIsGone)
{
    SessionHarness h;
    h.model.pieces = { QStringLiteral("Step one. [STEP:1:10,20:Appearance:click appearance]") };
    h.runners.walkthroughOutcome = { WalkthroughOutcome::Kind::HandedOver };
    h.runners.walkthroughPause = pausedAt(h.clock.now());
    h.coordinator().submitText(QStringLiteral("dark mode please"));
    h.model.pieces = { QStringLiteral("Continue what?") };
    h.transcription.transcript = QStringLiteral("continue");

    // The pause was stamped before the turn, and 900 s is already too old, so the limit itself is
    // excluded.
    h.advance(900s);
    h.hold();

    EXPECT_EQ(h.runners.walkthroughs.size(), 1);
    EXPECT_EQ(h.model.requests.size(), 2);
    // The forgotten step must not reach the model through the prompt either.
    EXPECT_FALSE(h.model.requests[1].systemPrompt.contains(u"click appearance"));
}

TEST(CancellationTest, EscapeCancelsActingAndDeclinesTheWaitingApproval)
{
    SessionHarness h;
    h.connectedApps = ConnectedApps { { { QStringLiteral("gmail"), QStringLiteral("Gmail"), {} } }, {} };
    h.model.pieces = { QStringLiteral("On it. [APPS:email Bo]") };
    PendingAppApproval pending;
    pending.goal = QStringLiteral("email Bo");
    pending.approval = { QStringLiteral("gmail"), QStringLiteral("Send email"), {} };
    Gate running;
    running.close();
    // Puts up the approval and stays suspended, so the session is acting and waiting for an answer
    // at the same time, and one Escape has to end both.
    h.runners.whileRunningApps = [&](const AppsRun& run) -> QCoro::Task<void> {
        run.onApproval(pending);
        co_await running.pass();
    };

    // With no turn running, Escape does nothing and reports no outcome.
    h.coordinator().escapePressed();
    EXPECT_TRUE(h.observer.outcomes.isEmpty());

    h.coordinator().submitText(QStringLiteral("email Bo"));
    // Drops the audio of "On it.", leaving the refusal as the one line expected at the end.
    h.player.played.clear();
    ASSERT_TRUE(h.coordinator().isActing());
    ASSERT_TRUE(h.coordinator().isWaitingForApproval());
    h.coordinator().escapePressed();
    running.open();
    h.settle();

    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Cancelled });
    EXPECT_FALSE(h.coordinator().isWaitingForApproval());
    EXPECT_TRUE(h.turnChat().contains(QStringLiteral("note: You said no.")));
    EXPECT_EQ(h.spoken(), QStringList { QStringLiteral("Okay, I won't.") });
    EXPECT_EQ(h.actingChanges, (QList<bool> { true, false }));
    EXPECT_EQ(h.coordinator().state(), SessionState::idle());
}

TEST(CancellationTest, ATurnThatDoesNotActEndsTheHeldComputerTaskOnce)
{
    SessionHarness h;
    h.model.pieces = { QStringLiteral("Should I send it? [ACT:send the draft]") };
    // A run that stops to ask for confirmation leaves its computer task held, so that the user's
    // next words can go on with it.
    h.runners.actResult = { ActRunResult::Outcome::Confirming, {}, QStringLiteral("Send it?") };
    h.coordinator().submitText(QStringLiteral("send my draft"));

    // The next turn acts again and keeps the task.
    h.coordinator().submitText(QStringLiteral("yes"));
    EXPECT_EQ(h.runners.acts.size(), 2);
    EXPECT_TRUE(h.computer.endedTasks.isEmpty());

    // A turn that only answers lets it go, once.
    h.model.pieces = { QStringLiteral("Okay.") };
    // The first answer without an action ends the held task. The second finds none held, so the
    // list below has one entry and not two.
    h.coordinator().submitText(QStringLiteral("never mind"));
    h.coordinator().submitText(QStringLiteral("thanks"));
    h.settle();
    EXPECT_EQ(h.computer.endedTasks, QList<ComputerActor> { ComputerActor::buddy() });
}
