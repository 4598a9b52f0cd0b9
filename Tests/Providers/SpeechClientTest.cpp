/*
 * Sends sentences through the speech client to the fake server and checks the request, the
 * returned audio and the errors. A 401 is raised by the transport as a ServerError and signs out;
 * the other refusals, a redirect among them, become a SpeechError with the status and the start of
 * the body.
 */
#include "Providers/ServerError.h"
#include "Providers/SpeechClient.h"
#include "Providers/SpeechError.h"
#include "ServerFixture.h"

namespace velkin {
namespace {

const QString speechPath = QStringLiteral("/v1/voice/speech");

class SpeechClientTest : public ServerFixture {
protected:
    SpeechClient client() const { return SpeechClient(transport, QStringLiteral("marin"), QStringLiteral("v-2")); }
};

TEST_F(SpeechClientTest, SendsTheSentenceWithBothVoicesAndReturnsTheAudioAsItCame)
{
    // The length is given because the text holds a zero byte, at which the constructor would
    // otherwise stop. Zero and 0xff bytes would not survive a detour through text.
    const QByteArray audio = QByteArray("ID3\x04\x00", 5) + QByteArray(300, '\xff');
    server->answer("POST", speechPath, FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = audio });

    EXPECT_EQ(runAsync(client().synthesize(QStringLiteral("Hello \"there\"."))), audio);

    const ReceivedRequest& received = server->last();
    EXPECT_EQ(received.header("Content-Type"), "application/json");
    EXPECT_EQ(received.header("Accept"), "audio/mpeg");
    EXPECT_EQ(received.header("Authorization"), "Bearer T");
    // canonical sorts the keys, so the expected text lists them alphabetically.
    EXPECT_EQ(canonical(received.body), R"({"fallbackVoice":"v-2","text":"Hello \"there\".","voice":"marin"})");
    EXPECT_EQ(SpeechClient::speechRequest(base(), {}, {}, {}).timeout, 15);
}

TEST_F(SpeechClientTest, ARefusalCarriesTheStatusAndTheStartOfTheBody)
{
    // Of the 250 characters 200 are kept, and an empty body leaves the bare prefix.
    const struct {
        const char* name;
        int status;
        QByteArray body;
        QString message;
    } cases[] = {
        { "busy", 429, "busy", QStringLiteral("Speech HTTP 429: busy") },
        { "long body", 500, QByteArray(250, 'x'), QStringLiteral("Speech HTTP 500: ") + QString(200, u'x') },
        { "not UTF-8", 502, "bad \xff", QStringLiteral("Speech HTTP 502: bad \uFFFD") },
        { "redirect", 302, {}, QStringLiteral("Speech HTTP 302: ") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer("POST", speechPath, FakeAnswer { .status = c.status, .body = c.body });
        const auto error = thrownBy<SpeechError>(client().synthesize(QStringLiteral("Hi.")));
        // Fatal, because the next lines read the error.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->statusCode(), c.status);
        EXPECT_EQ(error->message(), c.message);
    }
}

TEST_F(SpeechClientTest, TheTransportsFailuresPassThrough)
{
    server->answer("POST", speechPath, FakeAnswer::empty(401));
    EXPECT_TRUE(thrownBy<ServerError>(client().synthesize(QStringLiteral("Hi."))));
    EXPECT_EQ(signedOutCalls, 1);
}

} // namespace
} // namespace velkin
