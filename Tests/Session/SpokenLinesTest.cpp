/*
 * Checks which lines are heard, shown in a bubble or left in the chat when a turn replies, breaks
 * off, is muted or loses its voice. The tests set failures and knobs on a SessionHarness, drive it
 * through submitText(), hold(), speakLine() or announce(), and compare the spoken clips, chat
 * texts, overlay records and turn outcomes. Results of submitText() are read straight after the
 * call, as the fakes answer without virtual time passing. Where a pause or a stay on screen
 * matters, the test advances the clock itself.
 */
#include "Session/SessionHarness.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

namespace {

// Taken from the coordinator's own constants, so a change of wording there does not break these
// tests.
const QString somethingWrong = InteractionCoordinator::spokenErrorLine.toString();
const QString serverDown = InteractionCoordinator::serverDownLine.toString();

} // namespace

// The error line is heard when it can be. A turn that failed in a chat
// leaves the line there as its one trace, heard or not, and no empty reply;
// a turn that failed before it had a chat writes the line as a note exactly
// when it cannot be heard. It is shown when the output is silent or its
// synthesis failed.
TEST(SpokenLinesTest, AFailedTurnSaysItsErrorLineAndLeavesItInItsChat)
{
    // Where the turn breaks: Model throws from the stream, NothingReadable ends the stream without
    // text or exception, Transcription fails before there are any words, and Capture fails the
    // screenshot.
    enum class Failure { Model, NothingReadable, Transcription, Capture };
    // Reachability picks the expected line: the same model failure says somethingWrong with the
    // server up and serverDown with it down. No row has the line both heard and shown, and the
    // muted rows have neither, which leaves the chat note as the one trace.
    const struct {
        const char* name;
        Failure failure;
        bool isReachable;
        bool isMuted;
        bool isSilent;
        bool synthesisFails;
        QString line;
        bool isHeard;
        bool isShown;
    } cases[] = {
        { "model, server up", Failure::Model, true, false, false, false, somethingWrong, true, false },
        { "model, server down", Failure::Model, false, false, false, false, serverDown, true, false },
        { "a stream with no text", Failure::NothingReadable, true, false, false, false, somethingWrong, true, false },
        { "transcription", Failure::Transcription, true, false, false, false, somethingWrong, true, false },
        { "transcription, muted", Failure::Transcription, true, true, false, false, somethingWrong, false, false },
        { "capture", Failure::Capture, false, false, false, false, serverDown, true, false },
        { "muted", Failure::Model, true, true, false, false, somethingWrong, false, false },
        { "silent output", Failure::Model, true, false, true, false, somethingWrong, false, true },
        { "synthesis fails", Failure::Model, false, false, false, true, serverDown, false, true },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // A new harness for each row, as chats, outcomes and spoken clips add up over the life of
        // one.
        SessionHarness h;
        h.isServerReachable = example.isReachable;
        h.isMuted = example.isMuted;
        h.isSilent = example.isSilent;
        const auto broken = std::make_exception_ptr(std::runtime_error("broken"));
        // This comes on top of the turn's own failure: the error line itself cannot be turned into
        // audio, so the bubble has to stand in for it.
        if (example.synthesisFails)
            h.speech.failure = broken;
        switch (example.failure) {
        case Failure::Model:
            // With no pieces the exception comes before any text, so there is no partial reply to
            // keep and the chat holds just the question and the error note.
            h.model.pieces = {};
            h.model.failure = broken;
            h.coordinator().submitText(QStringLiteral("hello?"));
            break;
        case Failure::NothingReadable:
            h.model.pieces = {};
            h.coordinator().submitText(QStringLiteral("hello?"));
            break;
        case Failure::Transcription:
            h.transcription.failure = broken;
            // Typed text skips transcription, so this failure needs a recording.
            h.hold();
            break;
        case Failure::Capture:
            h.screens.failure = broken;
            h.coordinator().submitText(QStringLiteral("hello?"));
            break;
        }

        EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Failed });
        EXPECT_EQ(h.spoken(), example.isHeard ? QStringList { example.line } : QStringList());
        // Without a transcript there is no question to look for, so the note is counted over all
        // chats: 0 when the line was heard, 1 in the muted row.
        if (example.failure == Failure::Transcription)
            EXPECT_EQ(h.chatTexts().count(QStringLiteral("note: ") + example.line), example.isHeard ? 0 : 1);
        else
            EXPECT_EQ(h.turnChat(), (QStringList { QStringLiteral("hello?"), QStringLiteral("note: ") + example.line }));
        EXPECT_EQ(h.overlay.bubbles, example.isShown ? QStringList { example.line } : QStringList());
    }
}

TEST(SpokenLinesTest, AReplyThatBreaksOffKeepsWhatWasSaidMarkedAsCutShort)
{
    SessionHarness h;
    // The pieces break in the middle of a sentence. "Second" has to wait for " point." before it
    // is spoken, while "And" never becomes a whole sentence: it stays unspoken but is kept in the
    // chat ahead of the cut-short mark.
    h.model.pieces = { QStringLiteral("First point. Second"), QStringLiteral(" point. And") };
    h.model.failure = std::make_exception_ptr(std::runtime_error("connection reset"));

    h.coordinator().submitText(QStringLiteral("tell me"));

    // The sentences already complete are still played, and the error line follows them instead of
    // replacing them.
    EXPECT_EQ(h.spoken(), (QStringList { QStringLiteral("First point."), QStringLiteral("Second point."),
                              somethingWrong }));
    EXPECT_EQ(h.turnChat(),
        (QStringList { QStringLiteral("tell me"), QStringLiteral("note: First point. Second point. And \u2026 (cut short)"),
            QStringLiteral("note: ") + somethingWrong }));
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Failed });
}

TEST(SpokenLinesTest, AReplyIsSpokenBesideItsDrawings)
{
    SessionHarness h;
    // The tag ends one stretch of speech, and the sentence after it is split over both pieces, so
    // "Then click it." has to be joined across the boundary with the tag left out.
    h.model.pieces = { QStringLiteral("Look here. [DRAW:circle:10,10,50,50:this] Then"), QStringLiteral(" click it.") };

    h.coordinator().submitText(QStringLiteral("where?"));

    EXPECT_EQ(h.spoken(), (QStringList { QStringLiteral("Look here."), QStringLiteral("Then click it.") }));
    // The circle is drawn once the first sentence has played.
    EXPECT_EQ(h.overlay.drawn.size(), 1);
    // The drawing parts the two sentences, so "speaking" appears twice with "thinking" before the
    // second. The list does not end in "following", because the companion has not flown home yet.
    EXPECT_EQ(h.modes(), (QStringList { QStringLiteral("thinking"), QStringLiteral("speaking"), QStringLiteral("drawing"),
                             QStringLiteral("thinking"), QStringLiteral("speaking") }));
    EXPECT_EQ(h.turnChat().last(), QStringLiteral("Look here. Then click it."));

    // It stays 2 s after the tracing, the companion 3 s after the speech.
    EXPECT_TRUE(h.overlay.homeFlights.isEmpty());
    // The fakes take no virtual time to play or trace, so both waits start at the same instant:
    // the circle is gone at 2 s, and the companion flies home in the further second that makes 3
    // s.
    h.advance(2s);
    EXPECT_TRUE(h.overlay.calls.contains(QStringLiteral("clearAnnotations")));
    EXPECT_TRUE(h.overlay.homeFlights.isEmpty());
    h.advance(1s);
    EXPECT_EQ(h.overlay.homeFlights.size(), 1);
}

TEST(SpokenLinesTest, MutedOrSilentRepliesAreNotSpoken)
{
    for (const bool isMuted : { true, false }) {
        SessionHarness h;
        h.isMuted = isMuted;
        // The opposite of isMuted, so each pass tests one reason for silence by itself.
        h.isSilent = !isMuted;
        h.model.pieces = { QStringLiteral("One. [DRAW:box:1,1,5,5:x] Two.") };

        h.coordinator().submitText(QStringLiteral("hi"));

        // Looks at the synthesizer rather than the player, which shows that no audio was even
        // made.
        EXPECT_TRUE(h.speech.sentences.isEmpty());
        EXPECT_EQ(h.overlay.drawn.size(), 1);
        EXPECT_TRUE(h.overlay.bubbles.isEmpty());
        // A silent output hands over the whole reply as one text, with the tag removed and the
        // sentences joined. Muting hands over nothing, and neither case shows a bubble.
        EXPECT_EQ(h.silentReplies, isMuted ? QStringList() : QStringList { QStringLiteral("One. Two.") });
    }
}

TEST(SpokenLinesTest, AFailedSentenceSilencesTheRestAndShowsTheReply)
{
    SessionHarness h;
    h.model.pieces = { QStringLiteral("One. Two. [DRAW:box:1,1,5,5:x] Three.") };
    // Fails this one sentence at the gate, before it reaches the fake behind it, so
    // speech.sentences lists just what came through.
    h.gatedSpeech.failing = { QStringLiteral("Two.") };

    h.coordinator().submitText(QStringLiteral("count"));

    EXPECT_EQ(h.spoken(), QStringList { QStringLiteral("One.") });
    // "Three." would have succeeded, but after one failure the rest of the reply is no longer sent
    // to be spoken.
    EXPECT_EQ(h.speech.sentences, QStringList { QStringLiteral("One.") });
    // Drawings still come.
    EXPECT_EQ(h.overlay.drawn.size(), 1);
    // The bubble holds the full reply, including the sentence already heard, so the reader need
    // not piece it together.
    EXPECT_EQ(h.overlay.bubbles, QStringList { QStringLiteral("One. Two. Three.") });
    // Lets the stay after the drawing run out so that the turn can end. It ends as Replied: losing
    // the voice does not make the reply a failure.
    h.advance(3s);
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
}

TEST(SpokenLinesTest, AStandaloneLineOwnsItsGeneration)
{
    SessionHarness h;
    // The task is kept and not awaited, since the line waits out 1400 ms of virtual time first.
    // The state is already thinking during that pause.
    auto first = h.coordinator().speakLine(QStringLiteral("Welcome."), 1400ms);
    EXPECT_EQ(h.coordinator().state(), SessionState::thinking());
    EXPECT_TRUE(h.coordinator().isSpeakingLine());

    // Another line during the pause wins; the first never plays.
    bool secondPlayed = false;
    auto second = h.coordinator().speakLine(QStringLiteral("Let's go."), 0ms, [&] { secondPlayed = true; });
    // Runs out the pause of the first line as well, to show that its wake-up plays nothing once a
    // newer line has taken over.
    h.advance(1400ms);

    // The result tells whether the line was played: false for the one overtaken, true for the one
    // that won.
    EXPECT_FALSE(runAsync(std::move(first)));
    EXPECT_TRUE(runAsync(std::move(second)));
    EXPECT_TRUE(secondPlayed);
    EXPECT_EQ(h.spoken(), QStringList { QStringLiteral("Let's go.") });
    EXPECT_EQ(h.coordinator().state(), SessionState::idle());
    EXPECT_FALSE(h.coordinator().isSpeakingLine());
}

TEST(SpokenLinesTest, AnAnnouncementWaitsUntilTheCompanionIsFree)
{
    SessionHarness h;
    h.isDictating = true;
    int asked = 0;
    auto announcement = h.coordinator().announce(QStringLiteral("Radar is done."), [&] {
        ++asked;
        return true;
    }, {});

    // A full second passes while dictation goes on, and the callback is still not asked. Its
    // answer is wanted when the line is about to be spoken, not when it is queued.
    h.advance(1s);
    EXPECT_EQ(asked, 0);
    h.isDictating = false;
    // isDictating is a plain flag that signals nobody when it changes, so the waiting announcement
    // has to look again as time passes; 200 ms is enough for that.
    h.advance(200ms);

    EXPECT_TRUE(runAsync(std::move(announcement)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(h.spoken(), QStringList { QStringLiteral("Radar is done.") });
    // An announcement is not a turn, so the observer is told of no outcome.
    EXPECT_TRUE(h.observer.outcomes.isEmpty());
}
