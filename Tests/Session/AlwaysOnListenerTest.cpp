#include "Session/AlwaysOnListener.h"

#include "Core/Support/OneShot.h"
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

// Each session's final transcript waits until the test lets that one go.
class HeldFinishes final : public TranscriptionProvider {
public:
    FakeTranscriptionProvider inner;
    QList<OneShot<bool>> finishes;

    QCoro::Task<std::shared_ptr<TranscriptionSession>> startSession() override
    {
        auto starting = inner.startSession();
        co_return std::make_shared<Held>(co_await starting, finishes.emplace_back());
    }

private:
    class Held final : public TranscriptionSession {
    public:
        Held(std::shared_ptr<TranscriptionSession> inner, OneShot<bool> finish)
            : m_inner(std::move(inner)), m_finish(std::move(finish))
        {
        }
        void send(QByteArray audio) override { m_inner->send(std::move(audio)); }
        void cancel() override { m_inner->cancel(); }
        QCoro::Task<QString> finish() override
        {
            co_await m_finish;
            auto finishing = m_inner->finish();
            co_return co_await finishing;
        }

    private:
        std::shared_ptr<TranscriptionSession> m_inner;
        OneShot<bool> m_finish;
    };
};

// The listener over a fake microphone read every 50 ms, each reading a
// numbered chunk and a level.
class AlwaysOnHarness {
public:
    AlwaysOnHarness()
    {
        ensureCoreApplication();
        transcription.transcript = QStringLiteral("what's next");
        listener.start();
    }

    void read(double level, std::chrono::milliseconds lasting)
    {
        for (auto passed = 0ms; passed < lasting; passed += 50ms) {
            microphone.deliver(QByteArray::number(++m_chunks), level);
            settle();
            now += 50ms;
        }
    }
    void quiet(std::chrono::milliseconds lasting) { read(0.01, lasting); }
    void speak(std::chrono::milliseconds lasting) { read(0.5, lasting); }
    void settle() { QCoreApplication::sendPostedEvents(); }

    // The numbers of the chunks the session heard.
    static QList<int> numbers(const std::shared_ptr<FakeTranscriptionSession>& session)
    {
        QList<int> heard;
        for (const QByteArray& chunk : session->chunks())
            heard.append(chunk.toInt());
        return heard;
    }

    FakeClock clock;
    FakeTranscriptionProvider transcription;
    GatedTranscription stt { transcription };
    TranscriptionProvider* provider = &stt;
    FakeMicrophoneCapturing microphone;
    AlwaysOnListener::TimePoint now {};
    bool isPaused = false;
    bool isBusy = false;
    QStringList utterances;
    QList<bool> hearing;
    int bargeIns = 0;
    int repeatedFailures = 0;
    QList<double> levels;
    AlwaysOnListener listener { {
        .microphone = microphone,
        .makeTranscriptionProvider =
            [this] { return std::shared_ptr<TranscriptionProvider>(provider, [](auto*) {}); },
        .isPaused = [this] { return isPaused; },
        .isBuddyBusy = [this] { return isBusy; },
        .onUtterance = [this](QString text) { utterances.append(text); },
        .onBargeIn = [this] { ++bargeIns; },
        .onHearingChanged = [this](bool heard) { hearing.append(heard); },
        .onRepeatedFailure = [this] { ++repeatedFailures; },
        .now = [this] { return now; },
        .onLevel = [this](double level) { levels.append(level); },
        .sleeper = clock,
    } };

private:
    int m_chunks = 0;
};

// Speech is noticed once it has lasted 0.1 s; the session still hears the
// 0.4 s before that, then everything until the speech has ended.
TEST(AlwaysOnListenerTest, AnUtteranceHearsTheMomentBeforeItAndIsHandedOnWhenItEnds)
{
    AlwaysOnHarness h;
    h.quiet(1s);
    h.speak(500ms);
    EXPECT_EQ(h.hearing, QList<bool> { true });
    h.quiet(1s);

    EXPECT_EQ(h.hearing, (QList<bool> { true, false }));
    EXPECT_EQ(h.utterances, QStringList { QStringLiteral("what's next") });
    ASSERT_EQ(h.transcription.sessions.size(), 1);
    const QList<int> heard = AlwaysOnHarness::numbers(h.transcription.sessions[0]);
    // Chunks 1 to 20 were quiet, 21 to 30 speech; speech was noticed at 23.
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.first(), 15);
    for (qsizetype index = 1; index < heard.size(); ++index)
        EXPECT_EQ(heard[index], heard[index - 1] + 1) << "no chunk lost or reordered";
    EXPECT_GE(heard.last(), 30);
    EXPECT_EQ(h.levels.last(), 0.0);
}

TEST(AlwaysOnListenerTest, SpeechThatEndsBeforeTheSessionOpensIsFinishedWhenItOpens)
{
    AlwaysOnHarness h;
    h.stt.opening.close();
    h.quiet(1s);
    h.speak(300ms);
    h.quiet(1s);
    EXPECT_TRUE(h.utterances.isEmpty());

    h.stt.opening.open();
    h.settle();
    EXPECT_EQ(h.utterances, QStringList { QStringLiteral("what's next") });
    EXPECT_TRUE(h.transcription.sessions[0]->finished);
}

TEST(AlwaysOnListenerTest, TranscriptsAreHandedOnInTheOrderSpoken)
{
    AlwaysOnHarness h;
    HeldFinishes held;
    h.provider = &held;
    h.quiet(1s);
    h.speak(300ms);
    h.quiet(1s);
    held.inner.sessions[0]->transcript = QStringLiteral("first");
    h.speak(300ms);
    h.quiet(1s);
    held.inner.sessions[1]->transcript = QStringLiteral("second");

    held.finishes[1].resolve(true);
    h.settle();
    EXPECT_TRUE(h.utterances.isEmpty());
    held.finishes[0].resolve(true);
    h.settle();
    EXPECT_EQ(h.utterances, (QStringList { u"first"_qs, u"second"_qs }));
}

// Another feature taking the microphone drops what is being heard; speech
// is not noticed again until a second after the pause.
TEST(AlwaysOnListenerTest, APauseDropsTheUtteranceAndAGraceSecondFollows)
{
    AlwaysOnHarness h;
    h.quiet(1s);
    h.speak(300ms);
    h.isPaused = true;
    h.speak(200ms);
    EXPECT_EQ(h.hearing, (QList<bool> { true, false }));
    EXPECT_TRUE(h.transcription.sessions[0]->cancelled);

    h.isPaused = false;
    h.speak(900ms);
    EXPECT_EQ(h.hearing.size(), 2) << "speech within the grace second is ignored";
    h.speak(300ms);
    EXPECT_EQ(h.hearing.size(), 3);
    h.quiet(1s);
    EXPECT_EQ(h.utterances.size(), 1);
}

TEST(AlwaysOnListenerTest, SpeakingOverABusyCompanionAsksOnceToCancelItsTurn)
{
    AlwaysOnHarness h;
    h.quiet(1s);
    h.speak(1s);
    h.quiet(1s);
    EXPECT_EQ(h.bargeIns, 0);

    h.isBusy = true;
    h.speak(250ms);
    EXPECT_EQ(h.bargeIns, 0);
    h.speak(2s);
    EXPECT_EQ(h.bargeIns, 1);
}

TEST(AlwaysOnListenerTest, ThreeFailuresInARowAreReportedOnceAndASuccessStartsTheCountAgain)
{
    AlwaysOnHarness h;
    const auto utterance = [&h] {
        h.speak(300ms);
        h.quiet(1s);
    };
    h.quiet(1s);
    h.transcription.failure = std::make_exception_ptr(std::runtime_error("token refused"));
    utterance();
    utterance();
    h.transcription.failure = nullptr;
    utterance();
    h.transcription.failure = std::make_exception_ptr(std::runtime_error("token refused"));
    utterance();
    utterance();
    EXPECT_EQ(h.repeatedFailures, 0);
    utterance();
    EXPECT_EQ(h.repeatedFailures, 1);
    EXPECT_EQ(h.utterances.size(), 1);

    h.listener.stop();
    h.listener.stop();
    EXPECT_FALSE(h.microphone.isCapturing());
}

} // namespace
} // namespace velkin
