/*
 * Takes a dictation from the first audio to the inserted text over fakes in virtual time. Audio
 * goes from the fake microphone to a gated transcription, the transcript through a clean-up to
 * insert, while the pill, the levels and the end of the run are recorded on the harness. Tests
 * close a gate or plan a failure, then finish, cancel or begin again, and advance the clock to
 * reach the limits. Most of the clock's steps need a settle() after them, so that woken work runs
 * before the checks.
 */
#include "Session/DictationSession.h"

#include "Gates.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeMicrophoneCapturing.h"
#include "TestSupport/FakeTranscriptionProvider.h"
#include "TestSupport/RunAsync.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;
using namespace velkin::testing;

// A dictation over fakes in virtual time, recording what it asks for.
class DictationHarness {
public:
    DictationHarness()
    {
        ensureCoreApplication();
        transcription.transcript = QStringLiteral("ship it to kubernetes");
    }

    // Built on first use, and the same session afterwards. Its functions read the harness when
    // they are called, so a test can still change cleaned or outcome after a run has begun.
    DictationSession& session()
    {
        if (!m_session)
            m_session = std::make_unique<DictationSession>(DictationSession::Dependencies {
                .microphone = microphone,
                .makeTranscriptionProvider = [this] { return std::shared_ptr<TranscriptionProvider>(&stt, [](auto*) {}); },
                .cleanUp = [this](QString text, QStringList sent) -> QCoro::Task<QString> {
                    // Noted before the gate, so a clean-up that never returns is still seen to
                    // have been asked for.
                    cleanups.append(text);
                    sentWords = sent;
                    // The result is looked at after the gate, so an empty cleaned makes the
                    // clean-up throw once it is let through.
                    co_await cleanupGate.pass();
                    if (!cleaned)
                        throw std::runtime_error("clean-up refused");
                    co_return *cleaned;
                },
                .insert = [this](QString text) -> QCoro::Task<InsertOutcome> {
                    inserted.append(text);
                    co_return outcome;
                },
                .words = [this] { return words; },
                .display = [this](std::optional<DictationPill> pill) { pills.append(pill); },
                .setAudioLevel = [this](double level) { levels.append(level); },
                .onEnded = [this] { ++ended; },
                .onPasted = [this](QString text) { pasted.append(text); },
                .sleeper = clock,
            });
        return *m_session;
    }

    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }

    // Whether the pill now shows nothing.
    bool pillHidden() const { return !pills.isEmpty() && !pills.last(); }

    FakeClock clock;
    FakeTranscriptionProvider transcription;
    // Wraps the fake above: gates are closed here, while sessions and their audio are read from
    // transcription.
    GatedTranscription stt { transcription };
    FakeMicrophoneCapturing microphone;
    Gate cleanupGate;
    std::optional<QString> cleaned = QStringLiteral("Ship it to Kubernetes.");
    InsertOutcome outcome = InsertOutcome::Pasted;
    QStringList words { QStringLiteral("Kubernetes") };

    QStringList cleanups;
    QStringList sentWords;
    QStringList inserted;
    QStringList pasted;
    // An empty entry means that the pill was hidden, so the list shows the whole course of the
    // pill.
    QList<std::optional<DictationPill>> pills;
    QList<double> levels;
    int ended = 0;

private:
    // The last member, so the session is destroyed while the fakes it refers to still exist.
    std::unique_ptr<DictationSession> m_session;
};

const DictationPill dictating { DictationPill::Dictating {} };
const DictationPill writing { DictationPill::Writing {} };

DictationPill note(QStringView text)
{
    return { DictationPill::Note { text.toString() } };
}

// What was said before the session opened and what was still on its way
// from the audio thread when the keys came up both reach the session before
// it is finished.
TEST(DictationSessionTest, AHeldDictationInsertsTheCleanedTextOnceAndHidesThePill)
{
    DictationHarness h;
    h.stt.opening.close();
    h.session().begin(false);
    EXPECT_EQ(h.pills, (QList<std::optional<DictationPill>> { dictating }));
    h.microphone.deliver("first", 0.3);
    h.settle();
    // No settle() follows, so this audio is still on its way when finish() is called.
    h.microphone.deliver("last", 0.2);

    h.session().finish();
    // The second call must change nothing: one insert and one end are expected below.
    h.session().finish();
    EXPECT_FALSE(h.microphone.isCapturing());
    // The closing 0.0 comes from stopping, so the level display does not stay at the last
    // loudness.
    EXPECT_EQ(h.levels, (QList<double> { 0.3, 0.2, 0.0 }));
    // Three seconds are within the eight that a session has to open, so the run is still waiting
    // when the gate opens.
    h.clock.advance(3s);
    h.stt.opening.open();
    h.settle();

    ASSERT_EQ(h.transcription.sessions.size(), 1);
    EXPECT_EQ(h.transcription.sessions[0]->chunks(), (QList<QByteArray> { "first", "last" }));
    EXPECT_TRUE(h.transcription.sessions[0]->finished);
    EXPECT_EQ(h.cleanups, QStringList { QStringLiteral("ship it to kubernetes") });
    EXPECT_EQ(h.sentWords, h.words);
    EXPECT_EQ(h.inserted, QStringList { QStringLiteral("Ship it to Kubernetes.") });
    EXPECT_EQ(h.pasted, h.inserted);
    EXPECT_EQ(h.pills, (QList<std::optional<DictationPill>> { dictating, writing, std::nullopt }));
    EXPECT_EQ(h.ended, 1);
    EXPECT_FALSE(h.session().isRunning());
}

TEST(DictationSessionTest, EachEndingInsertsWhatItShouldAndShowsItsNote)
{
    const QString raw = QStringLiteral("ship it to kubernetes");
    const struct {
        const char* name;
        std::function<void(DictationHarness&)> arrange;
        // The raw transcript goes in when the clean-up fails, comes back empty or takes too long,
        // so a spoken text is not lost to it.
        QStringList inserted;
        std::optional<DictationPill> note;
    } cases[] = {
        { "only blanks heard",
            [](DictationHarness& h) { h.transcription.sessions[0]->transcript = QStringLiteral(" \n\t"); }, {},
            note(DictationCopy::didntCatch) },
        { "the transcript failed",
            [](DictationHarness& h) {
                h.transcription.sessions[0]->failure = std::make_exception_ptr(std::runtime_error("socket dropped"));
            },
            {}, note(DictationCopy::didntCatch) },
        { "the clean-up failed", [](DictationHarness& h) { h.cleaned.reset(); }, { raw }, std::nullopt },
        { "the clean-up came back empty", [](DictationHarness& h) { h.cleaned = QString(); }, { raw }, std::nullopt },
        { "the clean-up was too slow", [](DictationHarness& h) { h.cleanupGate.close(); }, { raw }, std::nullopt },
        { "nothing had the focus", [](DictationHarness& h) { h.outcome = InsertOutcome::Copied; },
            { QStringLiteral("Ship it to Kubernetes.") }, note(DictationCopy::copied) },
    };
    for (const auto& [name, arrange, inserted, shown] : cases) {
        SCOPED_TRACE(name);
        DictationHarness h;
        h.session().begin(false);
        h.settle();
        // Arranged after begin() has settled, because some cases change sessions[0], which does
        // not exist before.
        arrange(h);
        h.session().finish();
        h.settle();
        // Four words: the clean-up may take 6.08 s.
        h.clock.advance(6080ms);
        h.settle();

        EXPECT_EQ(h.inserted, inserted);
        // Text that was only copied is inserted but not reported as pasted; it is the one case
        // with both an insert and a note.
        EXPECT_EQ(h.pasted.isEmpty(), inserted.isEmpty() || shown.has_value());
        EXPECT_EQ(h.ended, 1);
        if (shown) {
            EXPECT_TRUE(h.pills.contains(shown)) << "a note, hidden 2 s later";
        }
        EXPECT_TRUE(h.pillHidden());
    }
}

TEST(DictationSessionTest, ASessionThatDoesNotOpenInEightSecondsEndsTheRunWithANote)
{
    DictationHarness h;
    h.stt.opening.close();
    h.session().begin(true);
    h.microphone.deliver("words", 0.5);
    h.settle();

    // Exactly the limit: the run ends here although the opening is still held.
    h.clock.advance(8s);
    h.settle();
    EXPECT_FALSE(h.microphone.isCapturing());
    EXPECT_EQ(h.pills.last(), note(DictationCopy::failed));
    EXPECT_EQ(h.ended, 1);
    EXPECT_FALSE(h.session().isRunning());

    // The session now opens for a run that is over. It is cancelled at once and gets none of the
    // audio that was waiting for it.
    h.clock.advance(1s);
    h.stt.opening.open();
    h.settle();
    ASSERT_EQ(h.transcription.sessions.size(), 1);
    EXPECT_TRUE(h.transcription.sessions[0]->cancelled);
    EXPECT_TRUE(h.transcription.sessions[0]->chunks().isEmpty());
    EXPECT_TRUE(h.inserted.isEmpty());
}

TEST(DictationSessionTest, AMicrophoneThatFailsEndsTheRunWithANoteAndOpensNoSession)
{
    DictationHarness h;
    h.microphone.failure = std::make_exception_ptr(std::runtime_error("no input device"));

    h.session().begin(false);
    h.settle();

    // No time has passed, so the note is still showing and no hidden entry follows it.
    EXPECT_EQ(h.pills, (QList<std::optional<DictationPill>> { dictating, note(DictationCopy::failed) }));
    EXPECT_EQ(h.ended, 1);
    EXPECT_TRUE(h.transcription.sessions.isEmpty());
    // Longer than the half hour a run may last, so a limit left behind by the failed start would
    // have fired by now.
    h.clock.advance(31min);
    h.settle();
    EXPECT_TRUE(h.inserted.isEmpty()) << "no time limit runs for a run that never started";
}

// A new begin stops the old run silently; its late transcript changes
// nothing and the new run inserts only its own words.
TEST(DictationSessionTest, ANewBeginDropsEveryLateResultOfTheOldRun)
{
    DictationHarness h;
    // Keeps the first run waiting for its transcript after finish(), so that the second begin
    // finds it unfinished.
    h.stt.finishing.close();
    h.session().begin(false);
    h.settle();
    h.session().finish();
    h.settle();

    h.session().begin(false);
    h.settle();
    h.transcription.sessions[1]->transcript = QStringLiteral("second");
    h.cleaned = QStringLiteral("Second.");
    // Both runs share this gate, so the old transcript becomes free together with the new one.
    h.stt.finishing.open();
    h.session().finish();
    h.settle();

    EXPECT_TRUE(h.transcription.sessions[0]->cancelled);
    EXPECT_EQ(h.inserted, QStringList { QStringLiteral("Second.") });
    // The dropped run does not report an end; the count is the second run's.
    EXPECT_EQ(h.ended, 1);
}

TEST(DictationSessionTest, ATapLeavesThePillAMomentAndEscapeHidesItAtOnce)
{
    DictationHarness h;
    h.session().begin(false);
    h.session().cancel(DictationCancel::Tap);
    EXPECT_EQ(h.pills.last(), dictating);
    // The pill stays for 400 ms after a tap: still there at 399 ms, gone one millisecond later.
    h.clock.advance(399ms);
    h.settle();
    EXPECT_EQ(h.pills.last(), dictating);
    h.clock.advance(1ms);
    h.settle();
    EXPECT_TRUE(h.pillHidden());

    // A begin within the linger keeps its own pill.
    h.session().begin(false);
    h.session().cancel(DictationCancel::Tap);
    h.clock.advance(200ms);
    h.session().begin(false);
    // 500 ms after the tap, past its 400 ms, so the old tap's hiding would have taken the new
    // run's pill away.
    h.clock.advance(300ms);
    h.settle();
    EXPECT_EQ(h.pills.last(), dictating);

    h.session().cancel(DictationCancel::Escape);
    EXPECT_TRUE(h.pillHidden());
    // Neither a tap nor Escape counts as an end, and the begin that replaced a tapped run adds
    // none.
    EXPECT_EQ(h.ended, 0);
    EXPECT_FALSE(h.microphone.isCapturing());
    // One transcription for each of the three begins, and none left open.
    ASSERT_EQ(h.transcription.sessions.size(), 3);
    for (const auto& session : h.transcription.sessions)
        EXPECT_TRUE(session->cancelled);
}

TEST(DictationSessionTest, ARunLeftRunningEndsAfterHalfAnHourAsIfTheUserLetGo)
{
    DictationHarness h;
    h.session().begin(true);
    h.settle();
    h.clock.advance(29min);
    h.settle();
    EXPECT_TRUE(h.microphone.isCapturing());

    // Completes 30 minutes. No finish() is called, yet the text is cleaned and inserted as after a
    // normal release.
    h.clock.advance(1min);
    h.settle();

    EXPECT_FALSE(h.microphone.isCapturing());
    EXPECT_EQ(h.inserted, QStringList { QStringLiteral("Ship it to Kubernetes.") });
}

} // namespace
} // namespace velkin
