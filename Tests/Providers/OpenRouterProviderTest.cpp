/*
 * Drives the OpenRouter provider over local connections and checks the request it sends, the reply
 * text it yields from the event stream, the errors it throws and what it logs. The chat tests on
 * the fixture script an answer with answerChat, then drain the stream with allPieces. The other
 * two build their own transport: one needs a peer that holds the connection open, the other a
 * request that may outlive the test body.
 */
#include "Core/Support/Log.h"
#include "Providers/OpenRouterError.h"
#include "Providers/OpenRouterProvider.h"
#include "Providers/OpenRouterRequestBuilder.h"
#include "Providers/ServerError.h"
#include "ServerFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RawHTTPPeer.h"

#include <QElapsedTimer>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The stream is taken by value so that the coroutine owns it while reading. An error thrown by the
// stream leaves through the task, which is how the refusal test gets to see it.
QCoro::Task<QStringList> allPieces(QCoro::AsyncGenerator<QString> stream)
{
    QStringList pieces;
    QCORO_FOREACH(const QString& piece, stream)
        pieces.append(piece);
    co_return pieces;
}

// Reads one piece and stops reading.
QCoro::Task<QString> firstPiece(QCoro::AsyncGenerator<QString> stream)
{
    // The stream must yield at least one piece, as the result is read without comparing it with
    // end(). When this coroutine is destroyed, the suspended generator goes with it, and that is
    // what stops the reading.
    auto piece = co_await stream.begin();
    co_return *piece;
}

QByteArray event(const QByteArray& data) { return "data: " + data + "\n\n"; }

// The content is pasted into the JSON unescaped, so a quote or backslash in it must already be
// escaped by the caller.
QByteArray delta(const char* content)
{
    return event(R"({"choices":[{"index":0,"delta":{"role":"assistant","content":")" + QByteArray(content) + R"("}}]})");
}

LanguageModelRequest question(ChatPurpose purpose = ChatPurpose::turn(QStringLiteral("T1")))
{
    return { QStringLiteral("Be brief."), {}, {}, QStringLiteral("What is this?"), std::move(purpose) };
}

class OpenRouterProviderTest : public ServerFixture {
protected:
    OpenRouterProvider provider() const { return OpenRouterProvider({ transport, QStringLiteral("anthropic/claude-sonnet-4.6") }); }

    void answerChat(FakeAnswer answer) { server->answer("POST", QStringLiteral("/v1/chat"), std::move(answer)); }
};

TEST_F(OpenRouterProviderTest, SendsTheConversationWithItsImagesAndPurpose)
{
    answerChat({ .body = delta("Hi") });
    LanguageModelRequest request = question(ChatPurpose::followUp(QStringLiteral("TURN1")));
    request.history = { { QStringLiteral("first question"), QStringLiteral("first answer") } };
    // The first image starts with bytes that are not valid UTF-8, so it only survives as base64:
    // FF D8 and "one" become "/9hvbmU=" in the body below.
    request.images = { { "\xff\xd8one", QStringLiteral("screen 1 of 2") }, { "two", QStringLiteral("screen 2 of 2") } };

    EXPECT_EQ(runAsync(allPieces(provider().streamResponse(request))), QStringList { QStringLiteral("Hi") });
    const ReceivedRequest& sent = server->last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, QStringLiteral("/v1/chat"));
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.header("Accept"), "text/event-stream");
    EXPECT_EQ(sent.header("X-Tessary-Purpose"), "followup");
    EXPECT_EQ(sent.header("X-Tessary-Turn"), "TURN1");
    EXPECT_EQ(sent.header("Authorization"), "Bearer T");
    // Order matters here: system prompt, history, then one user message in which each label stands
    // before its image and the question comes last.
    EXPECT_EQ(canonical(sent.body), canonical(R"({
        "model":"anthropic/claude-sonnet-4.6","stream":true,"max_tokens":1024,"temperature":0.7,
        "messages":[
            {"role":"system","content":"Be brief."},
            {"role":"user","content":"first question"},
            {"role":"assistant","content":"first answer"},
            {"role":"user","content":[
                {"type":"text","text":"screen 1 of 2"},
                {"type":"image_url","image_url":{"url":"data:image/jpeg;base64,/9hvbmU="}},
                {"type":"text","text":"screen 2 of 2"},
                {"type":"image_url","image_url":{"url":"data:image/jpeg;base64,dHdv"}},
                {"type":"text","text":"What is this?"}]}]})"));

    const JSONValue::Object plain = OpenRouterRequestBuilder::body(question(), QStringLiteral("m"));
    EXPECT_EQ(plain.at(QStringLiteral("messages")),
        JSONText::read(R"([{"role":"system","content":"Be brief."},
            {"role":"user","content":[{"type":"text","text":"What is this?"}]}])"));
    EXPECT_EQ(OpenRouterRequestBuilder::urlRequest(base(), plain, ChatPurpose::turn(QStringLiteral("T"))).timeout, 30);
}

TEST_F(OpenRouterProviderTest, YieldsTheReplyTextOfEachEventUntilTheBodyEnds)
{
    answerChat({ .headers = { { "Content-Type", "text/event-stream" } },
        .chunks = {
            delta("Hel") + delta(""),
            event("[DONE]") + ": keep-alive\n\n" + event(R"({"error":{"message":"overloaded"}})"),
            event("not json") + event(R"({"choices":[]})") + event(R"({"choices":[{"delta":{"content":7}}]})"),
            // An event and a character split across pieces.
            R"(data: {"choices":[{"delta":{"content":"lo )" "\xE2\x80",
            "\xA6" R"("}}]})" "\r\n\r\n",
            delta("!"),
        },
        .chunkInterval = 10ms });
    EXPECT_EQ(runAsync(allPieces(provider().streamResponse(question())), 10s),
        (QStringList { QStringLiteral("Hel"), QStringLiteral("lo \u2026"), QStringLiteral("!") }));
}

TEST(OpenRouterStreamTest, DeltasArriveAsTheyComeAndStoppingTheReaderStopsTheTransfer)
{
    ensureCoreApplication();
    using Step = RawHTTPPeer::Step;
    // The second step is held back for 20000 ms, which leaves the transfer open after the first
    // delta has been read.
    RawHTTPPeer peer([](const RawHTTPPeer::Request&) {
        return std::vector<Step> {
            { RawHTTPPeer::head(200, "Content-Type: text/event-stream\r\n") + delta("first") },
            { delta("never read"), 20000, Step::End::Close },
        };
    });
    auto transport = std::make_shared<ServerTransport>(QUrl(QString::fromLatin1(peer.base() + "/")),
        [] { return std::optional<QString>(); }, [] { }, std::make_shared<NetworkLoader>());
    OpenRouterProvider provider({ transport, QStringLiteral("m") });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(runAsync(firstPiece(provider.streamResponse(question())), 10s), QStringLiteral("first"));
    // The provider and transport are still alive here, so the disconnect comes from ending the
    // stream and not from tearing them down. The peer notices it a little later, hence the
    // polling.
    EXPECT_TRUE(runUntil([&peer] { return peer.disconnects() == 1; }, 10s));
    EXPECT_LT(elapsed.elapsed(), 20000);
}

TEST_F(OpenRouterProviderTest, ARefusalIsLoggedWithItsStatusOnly)
{
    // Long enough to be cut: without its line breaks the body has 6 + 421 + 6 = 433 characters, of
    // which the error message keeps 300.
    const QByteArray secret = "the user asked about " + QByteArray(400, 'x');
    answerChat({ .status = 500, .body = "line a\n" + secret + "\r\nline c" });
    const LogCapture log;
    const auto refused = thrownBy<OpenRouterError>(allPieces(provider().streamResponse(question())));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 500);
    EXPECT_EQ(refused->body(), QStringLiteral("line a") + QString::fromLatin1(secret) + QStringLiteral("line c"));
    EXPECT_EQ(refused->message(), QStringLiteral("OpenRouter HTTP 500: ") + refused->body().left(300));
    EXPECT_EQ(log.lines(Log::providers()), QStringList { QStringLiteral("OpenRouter stream failed: HTTP 500") });
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("the user asked"))) << line.toStdString();

    // A 401 takes another path: it throws ServerError and reports the sign-out. The count of 1
    // also shows that the 500 before it did not.
    answerChat({ .status = 401 });
    EXPECT_TRUE(thrownBy<ServerError>(allPieces(provider().streamResponse(question()))));
    EXPECT_EQ(signedOutCalls, 1);
}

TEST_F(OpenRouterProviderTest, WarmingUpCallsTheHealthPathAndIgnoresTheAnswer)
{
    // Nobody waits for the warm-up, so its transport refers to nothing of
    // the test's; a refusal shows when the answer has been read.
    server->answer("GET", QStringLiteral("/health"), FakeAnswer::empty(401));
    const auto refusals = std::make_shared<int>(0);
    auto own = std::make_shared<ServerTransport>(base(), [] { return std::optional(QStringLiteral("T")); },
        [refusals] { ++*refusals; }, std::make_shared<NetworkLoader>());
    const LogCapture log;
    // The provider is a temporary that is gone after this statement, so the request has to finish
    // without it.
    OpenRouterProvider({ own, QStringLiteral("m") }).warmUp();
    ASSERT_TRUE(runUntil([refusals] { return *refusals == 1; }));
    EXPECT_EQ(server->last().method, "GET");
    EXPECT_EQ(server->last().path, QStringLiteral("/health"));
    EXPECT_EQ(server->last().header("Authorization"), "Bearer T");
    EXPECT_EQ(log.lines(Log::providers()), QStringList()) << "the refusal is ignored";
}

} // namespace
} // namespace velkin
