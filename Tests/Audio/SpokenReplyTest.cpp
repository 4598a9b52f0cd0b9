#include "Audio/SentenceAudioPlayer.h"
#include "HTTP/NetworkLoader.h"
#include "Providers/ServerTransport.h"
#include "Providers/SpeechClient.h"
#include "SoundServerFixture.h"
#include "TestSupport/FakeVelkinServer.h"

#include <QElapsedTimer>

namespace velkin {
namespace {

using namespace std::chrono_literals;

using SpokenReplyTest = SoundServerFixture;

// Sentences spoken by the server (here its fake) play one after another.
TEST_F(SpokenReplyTest, SentencesFromTheServerPlayInOrder)
{
    FakeVelkinServer velkin;
    if (!velkin.isListening())
        GTEST_SKIP() << "the fake server could not listen on 127.0.0.1";
    const auto transport = std::make_shared<ServerTransport>(
        velkin.baseURL(), [] { return std::optional(QStringLiteral("T")); }, [] {}, std::make_shared<NetworkLoader>());
    SpeechClient speech(transport, QStringLiteral("marin"), QStringLiteral("v-2"));

    const auto [shortClip, shortSeconds] = spokenClip(QStringLiteral("Hi."), QStringLiteral("short"));
    const QString longSentence = QStringLiteral("And here comes a rather longer second sentence.");
    const auto [longClip, longSeconds] = spokenClip(longSentence, QStringLiteral("long"));
    const QString path = QStringLiteral("/v1/voice/speech");
    velkin.answer("POST", path, FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = shortClip });
    const QByteArray first = runAsync(speech.synthesize(QStringLiteral("Hi.")));
    velkin.answer("POST", path, FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = longClip });
    const QByteArray second = runAsync(speech.synthesize(longSentence));

    SentenceAudioPlayer player({ [] { return 1.0; } });
    QList<qint64> endings;
    QElapsedTimer clock;
    QObject::connect(&player, &SentenceAudioPlayer::clipEnded, [&] { endings.append(clock.elapsed()); });
    clock.start();
    player.enqueue(first);
    player.enqueue(second);
    runAsync(player.waitUntilFinished(), 30s);

    ASSERT_EQ(endings.size(), 2);
    // The short one heard to its end first, then the whole long one after it
    // (in the other order the second end would follow the first by no more
    // than the short clip).
    EXPECT_GE(endings[0], shortSeconds * 1000 * 0.9);
    EXPECT_GE(endings[1] - endings[0], longSeconds * 1000 * 0.9);
}

} // namespace
} // namespace velkin
