/*
 * Token requests go over HTTP to a fake server, and the token that comes back opens a web socket
 * to one of two fake speech services. The answer to the token request picks the service, so each
 * test scripts that answer first and then calls startSession. The checks read what the fakes
 * recorded: requests on the server, and headers and queries on the speech connections. Refusals
 * are checked as the exceptions that come out of startSession.
 */
#include "Providers/DeepgramError.h"
#include "Providers/DeepgramStreamingProvider.h"
#include "Providers/ServerError.h"
#include "ServerFixture.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeDeepgramService.h"
#include "TestSupport/FakeElevenLabsService.h"
#include "TestSupport/LogCapture.h"

#include <QCoreApplication>

namespace velkin {
namespace {

// The provider over the real transport to the fake server, with both speech
// services on loopback.
class DeepgramStreamingProviderTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to look for it
        // before it builds more.
        if (IsSkipped())
            return;
        deepgram = std::make_unique<FakeDeepgramService>();
        elevenLabs = std::make_unique<FakeElevenLabsService>();
        if (!deepgram->isListening() || !elevenLabs->isListening())
            GTEST_SKIP() << "the fake speech services could not listen on 127.0.0.1";
    }

    // Delivers pending deleteLater events while the fakes still exist, since the members are
    // destroyed only after TearDown.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Both addresses are given each time; which one gets a connection depends on the token answer.
    DeepgramStreamingProvider provider(TranscriptionPurpose purpose,
        std::optional<RecognitionOptions> options = std::nullopt)
    {
        return DeepgramStreamingProvider({ transport, clock, std::move(options), purpose },
            { deepgram->baseURL(), elevenLabs->baseURL() });
    }

    void answerToken(int status, const QByteArray& body)
    {
        server->answer("POST", QStringLiteral("/v1/stt/token"), FakeAnswer::json(status, body));
    }

    std::unique_ptr<FakeDeepgramService> deepgram;
    std::unique_ptr<FakeElevenLabsService> elevenLabs;
    FakeClock clock;
};

TEST_F(DeepgramStreamingProviderTest, AsksForAFreshTokenForEverySessionAndSaysWhenItIsADictation)
{
    answerToken(200, R"({"token":"stt-1"})");
    const RecognitionOptions options { .autoDetect = false, .language = QStringLiteral("de") };
    auto dictation = provider(TranscriptionPurpose::Dictation, options);
    runAsync(dictation.startSession());
    runAsync(dictation.startSession());
    runAsync(provider(TranscriptionPurpose::Turn).startSession());

    ASSERT_EQ(server->requests().size(), 3);
    for (const ReceivedRequest& request : server->requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.header("Authorization"), "Bearer T");
    }
    // Requests 0 and 1 are the dictation sessions and 2 is the turn. Only the dictation has a
    // body, and so a content type.
    EXPECT_EQ(server->requests()[0].body, R"({"purpose":"dictation"})");
    EXPECT_EQ(server->requests()[0].header("Content-Type"), "application/json");
    EXPECT_TRUE(server->requests()[2].body.isEmpty());
    EXPECT_FALSE(server->requests()[2].hasHeader("Content-Type"));

    ASSERT_EQ(deepgram->connections().size(), 3u);
    EXPECT_EQ(deepgram->connections()[0].header("Authorization"), "Bearer stt-1");
    EXPECT_TRUE(deepgram->connections()[0].encodedQuery.endsWith("&language=de"));
    // Without options nothing follows smart_format; with them the language is the last item, as in
    // connection 0.
    EXPECT_TRUE(deepgram->connections()[2].encodedQuery.endsWith("&smart_format=true"));
}

TEST_F(DeepgramStreamingProviderTest, OnlyAnElevenLabsTokenOpensAnElevenLabsSession)
{
    struct Case {
        QByteArray answer;
        bool elevenLabs;
    };
    // The provider name is matched exactly, case included; another name or none at all means
    // Deepgram.
    const Case cases[] = {
        { R"({"token":"t","provider":"elevenlabs"})", true },
        { R"({"token":"t","provider":"ElevenLabs"})", false },
        { R"({"token":"t","provider":"deepgram"})", false },
        { R"({"token":"t"})", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.constData());
        answerToken(200, c.answer);
        // The fakes keep their connections through the loop, so each case compares with the counts
        // before it: the first goes from (0, 0) to (0, 1), the second from there to (1, 1).
        const auto before = std::make_pair(deepgram->connections().size(), elevenLabs->connections().size());
        const std::shared_ptr<TranscriptionSession> session = runAsync(provider(TranscriptionPurpose::Turn).startSession());
        EXPECT_EQ(elevenLabs->connections().size(), before.second + (c.elevenLabs ? 1 : 0));
        EXPECT_EQ(deepgram->connections().size(), before.first + (c.elevenLabs ? 0 : 1));
        session->cancel();
    }
    EXPECT_TRUE(elevenLabs->last().encodedQuery.contains("&token=t&"));
}

TEST_F(DeepgramStreamingProviderTest, RefusalsReachTheCallerUnchanged)
{
    answerToken(401, "{}");
    EXPECT_TRUE(thrownBy<ServerError>(provider(TranscriptionPurpose::Turn).startSession()));
    EXPECT_EQ(signedOutCalls, 1);

    // Unlike the 401, this becomes a DeepgramError whose message carries the status and the body,
    // and no sign-out is involved.
    answerToken(503, "busy");
    const auto refused = thrownBy<DeepgramError>(provider(TranscriptionPurpose::Turn).startSession());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message(), QStringLiteral("Token request failed (HTTP 503): busy"));
    EXPECT_TRUE(deepgram->connections().empty());
}

TEST_F(DeepgramStreamingProviderTest, ASessionThatFailsToOpenIsClosedAndNeverHandedOut)
{
    // Capturing starts before the token is fetched, so the check at the end covers both attempts.
    const LogCapture log;
    answerToken(200, R"({"token":"secret-stt-token","provider":"elevenlabs"})");
    elevenLabs->startsSessions = false;
    elevenLabs->onConnected = [](QWebSocket& socket) {
        socket.sendTextMessage(FakeElevenLabsService::failure(u"auth_error", QStringLiteral("token rejected")));
    };
    auto failing = provider(TranscriptionPurpose::Turn);
    const auto refused = thrownBy<DeepgramError>(failing.startSession());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message(), QStringLiteral("ElevenLabs: auth_error: token rejected"));
    // Deferred deletions run before the close is awaited, so the closing handshake has to reach
    // the service even after them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(runUntil([&] { return elevenLabs->last().disconnected; }));
    EXPECT_EQ(elevenLabs->last().closeCode, 1000);

    // The next session asks for a token of its own.
    thrownBy<DeepgramError>(failing.startSession());
    EXPECT_EQ(server->requests().size(), 2);
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("secret-stt-token"))) << line.toStdString();
}

} // namespace
} // namespace velkin
