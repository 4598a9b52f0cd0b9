#include "Audio/MicrophoneCapture.h"
#include "Core/Support/SystemSleeper.h"
#include "HTTP/NetworkLoader.h"
#include "Providers/DeepgramStreamingProvider.h"
#include "Providers/ServerTransport.h"
#include "Session/DictationSession.h"
#include "SoundServerFixture.h"
#include "TestSupport/FakeDeepgramService.h"
#include "TestSupport/FakeVelkinServer.h"
#include "TestSupport/HeardSpeech.h"

#include <QElapsedTimer>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A hold of the keys with speech fed to the microphone as soon as it records:
// the speech-to-text service hears all of it, from before the first word on,
// although its session opens only after the microphone.
class HeldAudioTest : public SoundServerFixture {
protected:
    void SetUp() override
    {
        SoundServerFixture::SetUp();
        if (IsSkipped())
            return;
        velkin = std::make_unique<FakeVelkinServer>();
        deepgram = std::make_unique<FakeDeepgramService>();
        if (!velkin->isListening() || !deepgram->isListening())
            GTEST_SKIP() << "the fake services could not listen on 127.0.0.1";
        velkin->answer("POST", QStringLiteral("/v1/stt/token"), FakeAnswer::json(200, R"({"token":"stt"})"));
        server->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
        server->pactl({ QStringLiteral("set-default-source"), QStringLiteral("desk") });
    }

    std::unique_ptr<FakeVelkinServer> velkin;
    std::unique_ptr<FakeDeepgramService> deepgram;
};

TEST_F(HeldAudioTest, AFourSecondHoldReachesTheServiceWholeFromBeforeItsFirstWord)
{
    const QString words = speech(QStringLiteral(
        "One, two, three, four, five, six, seven, eight, nine, ten, eleven, twelve, thirteen, fourteen."));
    const auto transport = std::make_shared<ServerTransport>(
        velkin->baseURL(), [] { return std::optional(QStringLiteral("T")); }, [] {}, std::make_shared<NetworkLoader>());
    SystemSleeper sleeper;
    MicrophoneCapture microphone({ [] { return std::nullopt; }, *devices });
    bool ended = false;
    QStringList inserted;
    DictationSession dictation({
        .microphone = microphone,
        .makeTranscriptionProvider = [&]() -> std::shared_ptr<TranscriptionProvider> {
            return std::make_shared<DeepgramStreamingProvider>(
                DeepgramStreamingProvider::Dependencies { transport, sleeper, std::nullopt, TranscriptionPurpose::Dictation },
                DeepgramStreamingProvider::Config { deepgram->baseURL(), deepgram->baseURL() });
        },
        .cleanUp = [](QString text, QStringList) -> QCoro::Task<QString> { co_return text; },
        .insert = [&inserted](QString text) -> QCoro::Task<InsertOutcome> {
            inserted.append(text);
            co_return InsertOutcome::Pasted;
        },
        .words = [] { return QStringList(); },
        .display = [](std::optional<DictationPill>) { },
        .setAudioLevel = [](double) { },
        .onEnded = [&ended] { ended = true; },
        .onPasted = [](QString) { },
        .sleeper = sleeper,
    });

    // The hold counts from the press, before the microphone has opened.
    QElapsedTimer held;
    held.start();
    dictation.begin(false);
    // The speech starts once the microphone records (the clip opens on its
    // first word, so starting both together would race); the speech-to-text
    // session is still far from open then.
    ASSERT_TRUE(waitFor([this] { return clientRecordings() == 1; }, 3s));
    // Seen recording a little after it began: what it recorded is no less.
    QElapsedTimer recording;
    recording.start();
    QTest::qWait(60);
    const auto speaker = server->play(words);
    QTest::qWait(int(4000 - held.elapsed()));
    const double recorded = recording.elapsed() / 1000.0;
    dictation.finish();
    ASSERT_TRUE(waitFor([&ended] { return ended; }, 15s));

    EXPECT_EQ(inserted, QStringList { QStringLiteral("hello world") });
    ASSERT_EQ(deepgram->connections().size(), 1u);
    const HeardSpeech heard(deepgram->last().binaries.join());
    // Everything the microphone recorded, though the session opened later
    // (a busy machine can open the microphone well after the press).
    EXPECT_GE(heard.seconds(), recorded - 0.1);
    const std::optional<qsizetype> quiet = heard.quietWindowsBeforeSpeech();
    ASSERT_TRUE(quiet) << "no speech was heard";
    // The recording began before the first word: it opens on quiet, not in
    // the middle of a word.
    EXPECT_GE(*quiet, 2);
}

} // namespace
} // namespace velkin

