#include "Core/Microphone/SessionAudio.h"

#include "Core/Support/OneShot.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeTranscriptionProvider.h"
#include "TestSupport/RunAsync.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Opens the fake's sessions only when the test lets them.
class SlowProvider final : public TranscriptionProvider {
public:
    FakeTranscriptionProvider inner;

    QCoro::Task<std::shared_ptr<TranscriptionSession>> startSession() override
    {
        OneShot<bool> opened;
        m_waiting.append(opened);
        co_await opened;
        auto starting = inner.startSession();
        co_return co_await starting;
    }

    void openAll()
    {
        for (OneShot<bool> waiting : std::exchange(m_waiting, {}))
            waiting.resolve(true);
    }

private:
    QList<OneShot<bool>> m_waiting;
};

// Starts the opening and keeps its outcome.
struct Opening {
    explicit Opening(QCoro::Task<std::shared_ptr<TranscriptionSession>> task)
    {
        run(std::move(task));
    }

    QCoro::Task<void> run(QCoro::Task<std::shared_ptr<TranscriptionSession>> task)
    {
        try {
            session = co_await task;
        } catch (const SessionAudioError& error) {
            failure = error.message();
        }
        done = true;
    }

    bool done = false;
    std::shared_ptr<TranscriptionSession> session;
    QString failure;
};

QByteArray chunk(char fill, qsizetype bytes = 3200)
{
    return QByteArray(bytes, fill);
}

void settle()
{
    QCoreApplication::sendPostedEvents();
}

TEST(SessionAudioTest, AudioHeldBeforeTheSessionOpensReachesItFirstAndInOrder)
{
    ensureCoreApplication();
    FakeClock clock;
    SlowProvider provider;
    const auto audio = SessionAudio::make(SessionAudio::standardHold, { chunk('p') });
    Opening opening(audio->open(std::shared_ptr<TranscriptionProvider>(&provider, [](auto*) {}), clock));
    audio->take(chunk('a'));
    audio->take(chunk('b'));
    EXPECT_EQ(audio->heldBytes(), 3 * 3200);

    clock.advance(7900ms);
    provider.openAll();
    audio->take(chunk('c'));

    ASSERT_TRUE(opening.done);
    ASSERT_TRUE(opening.session);
    EXPECT_EQ(provider.inner.sessions[0]->chunks(), (QList<QByteArray> { chunk('p'), chunk('a'), chunk('b'), chunk('c') }));
    EXPECT_EQ(audio->heldBytes(), 0);
    EXPECT_FALSE(provider.inner.sessions[0]->cancelled);
}

// A service that never answers costs at most the hold: in time, or in
// audio when the audio comes faster than the clock says.
TEST(SessionAudioTest, ASessionThatDoesNotOpenWithinTheHoldFailsAndLetsTheAudioGo)
{
    ensureCoreApplication();
    const struct {
        const char* name;
        std::chrono::milliseconds waited;
        int chunksOfOneSecond;
    } cases[] = {
        { "the time is up", 8000ms, 2 },
        { "the audio outgrew the hold", 100ms, 9 },
    };
    for (const auto& [name, waited, chunks] : cases) {
        SCOPED_TRACE(name);
        FakeClock clock;
        SlowProvider provider;
        const auto audio = SessionAudio::make();
        Opening opening(audio->open(std::shared_ptr<TranscriptionProvider>(&provider, [](auto*) {}), clock));
        for (int second = 0; second < chunks; ++second)
            audio->take(chunk('x', SessionAudio::bytesPerSecond));
        clock.advance(waited);
        settle();

        ASSERT_TRUE(opening.done);
        EXPECT_EQ(opening.failure, u"The speech-to-text session didn't open within 8 s.");
        EXPECT_EQ(audio->heldBytes(), 0);
        audio->take(chunk('y'));
        EXPECT_EQ(audio->heldBytes(), 0);

        provider.openAll();
        ASSERT_EQ(provider.inner.sessions.size(), 1);
        EXPECT_TRUE(provider.inner.sessions[0]->cancelled) << "a session that opens late is closed at once";
        EXPECT_TRUE(provider.inner.sessions[0]->chunks().isEmpty());
    }
}

TEST(SessionAudioTest, DroppedAudioClosesItsSessionWhetherOpenOrStillOpening)
{
    ensureCoreApplication();
    for (const bool opensFirst : { true, false }) {
        SCOPED_TRACE(opensFirst);
        FakeClock clock;
        SlowProvider provider;
        const auto audio = SessionAudio::make();
        Opening opening(audio->open(std::shared_ptr<TranscriptionProvider>(&provider, [](auto*) {}), clock));
        audio->take(chunk('a'));
        if (opensFirst)
            provider.openAll();

        audio->drop();
        provider.openAll();
        audio->take(chunk('b'));
        settle();

        ASSERT_EQ(provider.inner.sessions.size(), 1);
        EXPECT_TRUE(provider.inner.sessions[0]->cancelled);
        EXPECT_EQ(provider.inner.sessions[0]->chunks().size(), opensFirst ? 1 : 0);
        EXPECT_TRUE(audio->isDropped());
        EXPECT_EQ(clock.pendingSleeps(), 0) << "the wait for the opening ended";
    }
}

TEST(SessionAudioTest, TheProvidersFailureReachesTheOwner)
{
    ensureCoreApplication();
    FakeClock clock;
    FakeTranscriptionProvider provider;
    provider.failure = std::make_exception_ptr(Error(QStringLiteral("Speech token refused")));
    const auto audio = SessionAudio::make();
    audio->take(chunk('a'));

    try {
        runAsync(audio->open(std::shared_ptr<TranscriptionProvider>(&provider, [](auto*) {}), clock));
        ADD_FAILURE() << "the opening did not fail";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), u"Speech token refused");
    }
    EXPECT_EQ(audio->heldBytes(), 0);
}

} // namespace
} // namespace velkin
