/*
 * Runs a spoken interview against fakes and checks the events it sends, the requests the model
 * gets and the notes it saves. Events are turned into lines of text, so a whole exchange compares
 * as one string list. The harness feeds in keys, typing and pill clicks, and run() moves virtual
 * time and the event loop forward together; holds and reading times do not pass without it.
 * takeEvents() empties the list, so a check sees only what came since the last call. A model reply
 * must be scripted before the answer that asks for it.
 */
#include "Session/InterviewSession.h"

#include "Core/Support/Overloaded.h"
#include "Core/Tour/InterviewCopy.h"
#include "Core/Tour/InterviewTiming.h"
#include "Gates.h"
#include "TestSupport/FakeAudioPlaying.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeLanguageModelProvider.h"
#include "TestSupport/FakeMicrophoneCapturing.h"
#include "TestSupport/FakeSpeechSynthesisProvider.h"
#include "TestSupport/FakeTranscriptionProvider.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RunAsync.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace velkin::testing;
using namespace std::chrono_literals;

// The table is indexed by the position of the alternative in the status variant, so its order must
// match the variant's, and a new alternative needs an entry here or the index runs past the end. A
// listening status also tells how it was started: by the pill it reads "listening by click", by
// the keys plain "listening".
QString statusName(const InterviewStatus& status)
{
    static const char* const names[]
        = { "gettingReady", "speaking", "answerPrompt", "listening", "thinking", "wrappingUp", "done" };
    QString name = QString::fromLatin1(names[status.value.index()]);
    if (const auto* listening = std::get_if<InterviewStatus::Listening>(&status.value); listening && listening->byClick)
        name += QStringLiteral(" by click");
    return name;
}

// The visitor has no catch-all, so an event type added to the variant stops this from compiling
// until it gets a line of its own. The tests match these strings exactly or by prefix, as with
// filter("bubble ").
QString describe(const InterviewEvent& event)
{
    return std::visit(Overloaded {
                          [](const InterviewEvent::Status& e) { return QStringLiteral("status ") + statusName(e.status); },
                          [](const InterviewEvent::Bubble& e) { return QStringLiteral("bubble ") + e.text; },
                          [](const InterviewEvent::Typing& e) {
                              return e.isTyping ? QStringLiteral("typing") : QStringLiteral("typing off");
                          },
                          [](const InterviewEvent::Speaking& e) {
                              return e.isSpeaking ? QStringLiteral("speaking") : QStringLiteral("speaking off");
                          },
                          [](const InterviewEvent::Finished& e) {
                              return e.savedNotes ? QStringLiteral("finished saved") : QStringLiteral("finished");
                          },
                          [](const InterviewEvent::ClearBubbles&) { return QStringLiteral("clear"); },
                      },
        event.value);
}

QStringList bubbles(const QStringList& lines)
{
    QStringList described;
    for (const QString& line : lines)
        described.append(QStringLiteral("bubble ") + line);
    return described;
}

// The opening as the card hears of it, with every line voiced.
QStringList spokenOpening()
{
    // Typing goes on and off before the first line is spoken, and the speaking flag stays on
    // across all the lines rather than toggling for each one.
    return QStringList { u"status gettingReady"_qs, u"typing"_qs, u"typing off"_qs, u"status speaking"_qs,
               u"speaking"_qs }
        + bubbles(InterviewCopy::opening()) + QStringList { u"speaking off"_qs, u"status answerPrompt"_qs };
}

// Hands out one scripted reply per request, in order: its pieces, then an
// end or a failure.
class ScriptedModel final : public LanguageModelProvider {
public:
    struct Reply {
        QStringList pieces;
        bool fails = false;
    };

    QList<Reply> script;
    QList<LanguageModelRequest> requests;

    QCoro::AsyncGenerator<QString> streamResponse(LanguageModelRequest request) override
    {
        requests.append(request);
        // An exhausted script gives an empty reply that ends normally, so a request the test did
        // not expect shows up in the request count and not as a model failure.
        const Reply reply = script.isEmpty() ? Reply {} : script.takeFirst();
        m_inner.pieces = reply.pieces;
        // Assigned on every request, so that a failure scripted for one reply does not carry over
        // to the next.
        m_inner.failure = reply.fails ? std::make_exception_ptr(std::runtime_error("model unreachable")) : nullptr;
        return m_inner.streamResponse(std::move(request));
    }

private:
    FakeLanguageModelProvider m_inner;
};

// Wraps a harness member in a shared pointer whose deleter does nothing. The session can hold it
// like an owned provider, but the member must outlive every copy of the pointer.
template<typename T>
std::shared_ptr<T> unowned(T& object)
{
    return std::shared_ptr<T>(&object, [](T*) {});
}

class InterviewHarness {
public:
    InterviewHarness() { ensureCoreApplication(); }

    void start()
    {
        session.start([this](const InterviewEvent& event) { events.append(describe(event)); });
    }
    void press() { session.handleHotkey(HotkeyEvent::Pressed); }
    void release() { session.handleHotkey(HotkeyEvent::Released); }
    void type(const QString& text) { session.perform({ InterviewAction::Typed { text } }); }
    void clickPill() { session.perform({ InterviewAction::PillClicked {} }); }

    // Virtual time in small steps, the event loop turning between them.
    void run(std::chrono::milliseconds span)
    {
        // Each step runs the queued work first and then moves the clock by 50 ms, so a wait ends
        // at most one step late. A span that is not a multiple of 50 ms is rounded up: 120 ms
        // takes three steps and passes 150 ms.
        for (auto passed = 0ms; passed < span; passed += 50ms) {
            QCoreApplication::sendPostedEvents();
            clock.advance(50ms);
        }
        // The last advance may have woken a sleeper; this lets its work finish before the caller
        // checks anything.
        QCoreApplication::sendPostedEvents();
    }

    // Holds the talk keys for a second while `transcript` is heard.
    void answer(const QString& transcript)
    {
        // Set before the press because the fake provider is shared by all sessions of the harness.
        // The one-second hold is well over the 0.3 s minimum, so it counts as an answer and not a
        // tap.
        transcription.transcript = transcript;
        press();
        run(1s);
        release();
        run(1s);
    }

    QStringList takeEvents() { return std::exchange(events, {}); }
    InterviewStatus status() const { return session.status(); }

    FakeClock clock;
    FakeTranscriptionProvider transcription;
    GatedTranscription stt { transcription };
    ScriptedModel model;
    GatedModel gatedModel { model };
    FakeSpeechSynthesisProvider speech;
    FakeMicrophoneCapturing microphone;
    FakeAudioPlaying player;
    // Read through a callback whenever the session asks, so a test can still set it after the
    // harness is built.
    bool muted = false;
    bool saves = true;
    QList<QStringList> savedNotes;
    QList<double> levels;
    QStringList events;
    // Declared after everything its callbacks and references use, so it is built last and
    // destroyed first. Moving it up would let the session touch members that are not yet alive or
    // already gone.
    InterviewSession session { {
        .makeTranscriptionProvider = [this] { return std::shared_ptr<TranscriptionProvider>(unowned(stt)); },
        .makeLanguageModelProvider = [this] { return std::shared_ptr<LanguageModelProvider>(unowned(gatedModel)); },
        .makeSpeechProvider = [this] { return std::shared_ptr<SpeechSynthesisProvider>(unowned(speech)); },
        .microphone = microphone,
        .audioPlayer = player,
        .setActivity = [](const BuddyMode&) { },
        .setAudioLevel = [this](double level) { levels.append(level); },
        .isSpeechMuted = [this] { return muted; },
        .saveNotes = [this](QStringList notes) -> QCoro::Task<bool> {
            savedNotes.append(notes);
            co_return saves;
        },
        .appName = QStringLiteral("Velkin"),
        .minimumHoldSeconds = 0.3,
        .sleeper = clock,
        .clock = clock,
    } };
};

const InterviewStatus answerPrompt { InterviewStatus::AnswerPrompt {} };

TEST(InterviewSessionTest, AnInterviewAsksHearsRepliesAndSavesItsNotes)
{
    InterviewHarness h;
    h.start();
    // No run() is needed here: with voiced lines and fakes that finish at once, the whole opening
    // plays within start(). Muted, it would take its reading time.
    EXPECT_EQ(h.takeEvents(), spokenOpening());
    EXPECT_EQ(h.player.played.size(), 5);

    // Spoken: what is heard before the speech-to-text session opens is kept
    // for it, in order.
    h.model.script = {
        { { u"Oh, a bak"_qs, u"ery! What's "_qs, u"the hardest part?"_qs } },
        { { u"Makes sense. [DO"_qs, u"NE]"_qs } },
        { { u"Thanks for sharing! [NOTES]\n- runs a bakery\n- worries about flour prices\n"_qs } },
    };
    h.transcription.transcript = u"  I run a bakery \n"_qs;
    h.stt.opening.close();
    h.press();
    h.microphone.deliver("first", 0.4);
    // The two runs hold the keys for 800 ms in all, past the 0.3 s minimum, with the session
    // opening only halfway through.
    h.run(400ms);
    h.stt.opening.open();
    h.microphone.deliver("second", 0.6);
    h.run(400ms);
    h.release();
    // Taken before the event loop turns again, so these are just the events the release itself
    // causes; the reply follows in the next run().
    EXPECT_EQ(h.takeEvents(), (QStringList { u"status listening"_qs, u"status thinking"_qs, u"clear"_qs }));
    h.run(1s);
    ASSERT_EQ(h.transcription.sessions.size(), 1);
    EXPECT_EQ(h.transcription.sessions[0]->chunks(), (QList<QByteArray> { "first", "second" }));
    EXPECT_EQ(h.levels, (QList<double> { 0.4, 0.6, 0.0 }));
    // The reply arrives as "Oh, a bak", "ery! What's " and "the hardest part?", yet each bubble
    // holds one whole sentence, so text must be gathered across pieces until a sentence ends.
    EXPECT_EQ(h.takeEvents(),
        (QStringList { u"typing"_qs, u"typing off"_qs, u"status speaking"_qs, u"speaking"_qs, u"bubble Oh, a bakery!"_qs,
            u"bubble What's the hardest part?"_qs, u"speaking off"_qs, u"status answerPrompt"_qs }));

    // Typed, and the model ends it: the done marker is never shown or kept.
    h.type(u"  Flour prices\n"_qs);
    h.run(2s);
    // The marker comes split as "[DO" and "NE]", so it has to be recognised across pieces. It ends
    // the interview after two replies, and the wrap-up then runs without another answer from the
    // user.
    EXPECT_EQ(h.takeEvents(),
        (QStringList { u"status thinking"_qs, u"clear"_qs, u"typing"_qs, u"typing off"_qs, u"status speaking"_qs,
            u"speaking"_qs, u"bubble Makes sense."_qs, u"speaking off"_qs, u"status wrappingUp"_qs, u"clear"_qs,
            u"typing"_qs, u"typing off"_qs, u"status speaking"_qs, u"speaking"_qs, u"bubble Thanks for sharing!"_qs,
            u"speaking off"_qs, u"status done"_qs, u"finished saved"_qs }));
    EXPECT_EQ(h.savedNotes, (QList<QStringList> { { u"runs a bakery"_qs, u"worries about flour prices"_qs } }));

    ASSERT_EQ(h.model.requests.size(), 3);
    const LanguageModelRequest& first = h.model.requests[0];
    EXPECT_EQ(first.systemPrompt, InterviewPrompt::system(u"Velkin"_qs));
    EXPECT_EQ(first.userText, u"I run a bakery"_qs);
    EXPECT_TRUE(first.history.isEmpty());
    // A turn pairs the trimmed answer with the reply as spoken, without the marker. The second
    // request carries only the first turn as history, since its own answer travels as the user
    // text; the wrap-up gets both turns inside its transcript.
    const QList<ConversationTurn> turns {
        { u"I run a bakery"_qs, u"Oh, a bakery! What's the hardest part?"_qs },
        { u"Flour prices"_qs, u"Makes sense."_qs },
    };
    EXPECT_EQ(h.model.requests[1].history, turns.mid(0, 1));
    EXPECT_EQ(h.model.requests[2].systemPrompt, InterviewPrompt::wrapUp());
    EXPECT_EQ(h.model.requests[2].userText, InterviewPrompt::transcript(u"Velkin"_qs, InterviewCopy::opening(), turns));
    EXPECT_NE(h.model.requests[0].purpose, h.model.requests[1].purpose) << "a fresh id for every request";
}

TEST(InterviewSessionTest, TheKeysThePillAndTypingCountOnlyWhenAnAnswerIsAwaited)
{
    InterviewHarness h;
    h.muted = true;
    h.start();
    h.run(1s);
    h.press();
    h.release();
    EXPECT_EQ(h.microphone.starts, 0) << "a press while the companion speaks";
    EXPECT_EQ(h.status(), InterviewStatus { InterviewStatus::Speaking {} });
    // Muted lines wait out their reading time in virtual time, so one second was still inside the
    // opening and twenty more are enough to reach the prompt.
    h.run(20s);
    ASSERT_EQ(h.status(), answerPrompt);
    h.takeEvents();

    // A tap: back to the prompt without a word.
    h.press();
    // 200 ms is under the 0.3 s minimum hold, so the release cancels the session instead of
    // finishing it.
    h.run(200ms);
    h.release();
    EXPECT_EQ(h.takeEvents(), (QStringList { u"status listening"_qs, u"status answerPrompt"_qs }));
    EXPECT_FALSE(h.microphone.isCapturing());
    EXPECT_EQ(h.levels.last(), 0.0);
    h.run(1s);
    EXPECT_TRUE(h.model.requests.isEmpty());
    EXPECT_TRUE(h.transcription.sessions.last()->cancelled);

    h.type(u" \n "_qs);
    EXPECT_EQ(h.status(), answerPrompt) << "blank typing";
    h.press();
    h.type(u"hello"_qs);
    h.clickPill();
    // The false means not by click: the pill neither ended the hold nor took it over.
    EXPECT_EQ(h.status(), (InterviewStatus { InterviewStatus::Listening { false } }))
        << "typing and the pill while the keys are held";

    // This hold is long enough to count as an answer. Five seconds then leave time for the muted
    // response to be read before the prompt returns.
    h.run(1s);
    h.release();
    h.run(5s);
    h.takeEvents();
    ASSERT_EQ(h.status(), answerPrompt);
    h.clickPill();
    h.run(1s);
    h.press();
    EXPECT_EQ(h.status(), (InterviewStatus { InterviewStatus::Listening { true } })) << "the keys while the pill listens";
    // A second click ends what the first one began, and the single "listening by click" below
    // shows that the key press between them started nothing.
    h.clickPill();
    EXPECT_EQ(h.takeEvents(), (QStringList { u"status listening by click"_qs, u"status thinking"_qs, u"clear"_qs }));
}

// Nothing heard (empty transcripts) only asks again; failures in a row give
// up, and an accepted reply between two failures starts the count afresh.
TEST(InterviewSessionTest, FailuresAskAgainUntilTwoInARowGiveUp)
{
    const QString missed = u"bubble "_qs + InterviewCopy::missed();
    const QString giveUp = u"bubble "_qs + InterviewCopy::giveUp();
    InterviewHarness h;
    LogCapture log;
    h.start();
    // Three rounds, one more than the two failures that would give up, so an empty transcript that
    // was counted as a failure would end the interview here.
    for (int i = 0; i < 3; ++i)
        h.answer(u" "_qs);
    EXPECT_EQ(h.takeEvents().filter(u"bubble Sorry"_qs).size(), 3) << "three empty answers, three asks";
    EXPECT_EQ(h.status(), answerPrompt);

    // The failure count goes to one with this transcription error, back to zero with the accepted
    // "Nice." and to one again with the microphone error, so the interview must still be running
    // afterwards.
    h.transcription.failure = std::make_exception_ptr(std::runtime_error("socket closed"));
    h.answer({});
    h.transcription.failure = nullptr;
    h.model.script = { { { u"Nice."_qs } } };
    h.answer(u"I paint"_qs);
    h.microphone.failure = std::make_exception_ptr(std::runtime_error("no input device"));
    h.press();
    h.run(2s);
    h.release();
    QStringList seen = h.takeEvents();
    EXPECT_EQ(seen.filter(u"bubble Sorry"_qs).size(), 2);
    EXPECT_FALSE(seen.contains(giveUp)) << "the reply between the failures";
    // The first three of the last nine events, which belong to the press whose microphone failed.
    EXPECT_EQ(seen.mid(seen.size() - 9, 3), (QStringList { u"status listening"_qs, u"status thinking"_qs, u"clear"_qs }))
        << "a microphone that does not start clears the bubbles first";

    h.microphone.failure = nullptr;
    // The second failure in a row: the microphone error before it still counts, because no reply
    // was accepted in between. Failures of different kinds share one count.
    h.model.script = { { {}, true } };
    const int stops = h.player.stops;
    h.answer(u"I also sculpt"_qs);
    seen = h.takeEvents();
    EXPECT_TRUE(seen.contains(giveUp));
    EXPECT_EQ(seen.mid(seen.size() - 2), (QStringList { u"status done"_qs, u"finished"_qs }));
    EXPECT_EQ(h.model.requests.size(), 2) << "giving up writes no wrap-up";
    EXPECT_EQ(h.player.stops, stops + 1) << "a failed reply stops the player at once";
    const QString logged = log.lines().join(u'\n');
    for (const char* line : { "Interview transcription failed: socket closed", "Interview mic failed: no input device",
             "Interview model failed: model unreachable" })
        EXPECT_TRUE(logged.contains(QString::fromUtf8(line))) << line;
}

TEST(InterviewSessionTest, ASkipEndsItAndNotesWhatWasSaidInTheBackground)
{
    const QString skipped = u"bubble "_qs + InterviewCopy::skipped();
    {
        InterviewHarness h;
        h.start();
        h.takeEvents();
        // The skip comes as the first answer, so there is no finished turn to take notes from and
        // the model is not asked at all.
        h.answer(u"Can we skip this?"_qs);
        const QStringList seen = h.takeEvents();
        EXPECT_EQ(seen.mid(seen.size() - 5),
            (QStringList { u"speaking"_qs, skipped, u"speaking off"_qs, u"status done"_qs, u"finished"_qs }));
        EXPECT_TRUE(h.model.requests.isEmpty()) << "nothing to note during the first answer";
        EXPECT_TRUE(h.savedNotes.isEmpty());
    }
    InterviewHarness h;
    h.start();
    h.model.script = {
        { { u"A bakery, lovely."_qs } },
        { { u"Bye! [NOTES]\n- runs a bakery"_qs } },
    };
    h.answer(u"I run a bakery"_qs);
    // Now one turn is complete, so the skip also sends a wrap-up request. Its notes are saved, but
    // its spoken part is dropped.
    h.type(u"let's skip"_qs);
    h.run(2s);
    const QStringList seen = h.takeEvents();
    EXPECT_TRUE(seen.contains(skipped));
    // Plain "finished" although notes are saved in the end: the run ends without waiting for the
    // background request.
    EXPECT_EQ(seen.last(), u"finished"_qs);
    EXPECT_FALSE(seen.contains(u"bubble Bye!"_qs)) << "the background notes say nothing";
    ASSERT_EQ(h.model.requests.size(), 2);
    EXPECT_EQ(h.model.requests[1].systemPrompt, InterviewPrompt::wrapUp());
    EXPECT_EQ(h.savedNotes, (QList<QStringList> { { u"runs a bakery"_qs } }));
}

// The wrap-up follows the fourth reply, or an earlier one that ends with
// the done marker; whatever it says, the run ends.
TEST(InterviewSessionTest, TheWrapUpComesAfterFourRepliesAndFallsBackWhenItSaysNothing)
{
    // In `closing` a bar separates the bubbles expected, so the first case stands for two. The
    // last case fails after "half a clos", and that unfinished sentence must give way to the
    // fallback line. `saved` is true only where the reply carries notes.
    const struct {
        ScriptedModel::Reply wrapUp;
        QString closing;
        bool saved;
    } cases[] = {
        { { { u"All good, thanks! See you around."_qs } }, u"All good, thanks!|See you around."_qs, false },
        { { { u"Ciao [NOTES]\n- likes jazz"_qs } }, u"Ciao"_qs, true },
        { { {} }, InterviewCopy::fallbackClosing(), false },
        { { { u"half a clos"_qs }, true }, InterviewCopy::fallbackClosing(), false },
    };
    for (const auto& c : cases) {
        InterviewHarness h;
        h.start();
        // None of these replies holds the done marker, so the fourth one alone must bring on the
        // wrap-up, which makes the fifth request.
        for (int i = 0; i < 4; ++i)
            h.model.script.append({ { QStringLiteral("Reply %1.").arg(i) } });
        h.model.script.append(c.wrapUp);
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(h.status(), answerPrompt) << i;
            h.type(QStringLiteral("answer %1").arg(i));
            h.run(2s);
        }
        const QStringList seen = h.takeEvents();
        ASSERT_EQ(h.model.requests.size(), 5);
        EXPECT_EQ(h.model.requests[4].systemPrompt, InterviewPrompt::wrapUp());
        // Skips the five bubbles of the opening and one for each of the four replies; what remains
        // is the closing.
        EXPECT_EQ(seen.filter(u"bubble "_qs).mid(5 + 4), bubbles(c.closing.split(u'|'))) << c.closing.toStdString();
        EXPECT_EQ(seen.last(), c.saved ? u"finished saved"_qs : u"finished"_qs) << c.closing.toStdString();
        EXPECT_EQ(h.savedNotes.size(), c.saved ? 1 : 0);
    }
}

TEST(InterviewSessionTest, MutedLinesStayForTheirReadingTime)
{
    InterviewHarness h;
    h.muted = true;
    QList<std::pair<QString, std::chrono::milliseconds>> shown;
    h.session.start([&](const InterviewEvent& event) {
        // Stores the virtual time at which each bubble appears, so the gap between two entries is
        // how long the earlier line stayed up.
        if (const auto* bubble = std::get_if<InterviewEvent::Bubble>(&event.value))
            shown.append({ bubble->text, h.clock.elapsed() });
    });
    h.run(30s);
    const QStringList opening = InterviewCopy::opening();
    ASSERT_EQ(shown.size(), opening.size());
    for (qsizetype i = 1; i < shown.size(); ++i) {
        // The reading time is in seconds and is rounded to whole milliseconds. Line i appears once
        // line i - 1 has been read, hence the index one back.
        const auto read = std::chrono::milliseconds(qRound64(InterviewTiming::readingTime(opening[i - 1]) * 1000));
        // The tolerance is one step of run(), since a line can change only when the clock moves.
        EXPECT_NEAR(double((shown[i].second - shown[i - 1].second).count()), double(read.count()), 50) << i;
    }
    EXPECT_TRUE(h.speech.sentences.isEmpty());
    EXPECT_TRUE(h.player.queued.isEmpty() && h.player.played.isEmpty());
}

// A cancel mid-reply silences the run for good; a new start begins afresh,
// and a start during a run first ends it.
TEST(InterviewSessionTest, ACancelledRunSaysNothingMoreAndTheNextBeginsAfresh)
{
    InterviewHarness h;
    h.start();
    h.model.script = { { { u"First sentence. "_qs, u"Second sentence."_qs } } };
    // The first piece passes freely and the second waits at the closed gate, so the cancel falls
    // in the middle of a reply with one sentence already shown.
    h.gatedModel.piecesBeforeGate = 1;
    h.gatedModel.gate.close();
    h.type(u"I teach"_qs);
    h.run(1s);
    QStringList seen = h.takeEvents();
    EXPECT_TRUE(seen.contains(u"bubble First sentence."_qs)) << "spoken while the reply streams";
    const int stops = h.player.stops;
    h.session.cancel();
    EXPECT_EQ(h.status(), InterviewStatus { InterviewStatus::GettingReady {} });
    EXPECT_EQ(h.player.stops, stops + 1);
    // Lets the held piece go after the cancel. It belongs to the ended run, so it must cause no
    // event and leave the status as it is.
    h.gatedModel.gate.open();
    h.run(2s);
    EXPECT_TRUE(h.takeEvents().isEmpty());
    EXPECT_EQ(h.status(), InterviewStatus { InterviewStatus::GettingReady {} });

    h.start();
    EXPECT_EQ(h.takeEvents(), spokenOpening());
    h.model.script = { { { u"Nice."_qs } } };
    h.type(u"I write"_qs);
    h.run(2s);
    // One request comes from the cancelled run and one from the new one.
    ASSERT_EQ(h.model.requests.size(), 2);
    EXPECT_TRUE(h.model.requests.last().history.isEmpty()) << "the cancelled run's answer is forgotten";

    h.takeEvents();
    h.type(u"Novels"_qs);
    QStringList second;
    // Starts with no run() since the typing, so the answer is still pending when the new run
    // replaces the old. The old callback keeps the two events that typing caused at once, and
    // everything later goes to the new callback.
    h.session.start([&second](const InterviewEvent& event) { second.append(describe(event)); });
    h.run(2s);
    EXPECT_EQ(h.takeEvents(), (QStringList { u"status thinking"_qs, u"clear"_qs }));
    EXPECT_EQ(second, spokenOpening());
    EXPECT_EQ(h.model.requests.size(), 2) << "the first run's answer never reached the model";
}

} // namespace
} // namespace velkin
