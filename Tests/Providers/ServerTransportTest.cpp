/*
 * Sends requests through the real loader to a fake server on loopback, and checks what was sent,
 * which answers become exceptions and when the sign-out callback runs. A test scripts the answer
 * for a method and path first, then runs the request to its end, then reads the server's record
 * and the sign-out count. The transport asks for the token through a callback, so a test can
 * change it while a request is under way. The building of addresses and the health probe, which
 * works on the loader without the transport, are tested here too.
 */
#include "HTTP/HTTPLoadError.h"
#include "Providers/ServerError.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"
#include "Providers/ServerSentEventsParser.h"
#include "Providers/ServerStatus.h"
#include "ServerFixture.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

class ServerTransportTest : public ServerFixture {
protected:
    // The path is what follows /v1/ in the scripted answers: "me" is answered at "/v1/me". It
    // needs the server made in SetUp.
    HTTPRequest request(const QString& path, QByteArray method = "GET") const
    {
        return ServerRequest::make(base(), std::move(method), { QStringLiteral("v1"), path }, ServerTiming::account);
    }
};

// A 401 counts against the session only if the token sent equals the one current when the answer
// arrives. Otherwise a late answer to an old token would end the session that replaced it. Two
// absent tokens are equal, so the first case signs out once. The request fails with ServerError in
// all four cases.
TEST_F(ServerTransportTest, UnauthorizedEndsTheSessionOnlyForTheStillCurrentToken)
{
    struct Case {
        const char* name;
        std::optional<QString> sent;
        std::optional<QString> current; // the token when the 401 arrives
        int signedOutCalls;
    };
    const Case cases[] = {
        { "no token", std::nullopt, std::nullopt, 1 },
        { "same token", QStringLiteral("T"), QStringLiteral("T"), 1 },
        { "token replaced meanwhile", QStringLiteral("T"), QStringLiteral("U"), 0 },
        { "token cleared meanwhile", QStringLiteral("T"), std::nullopt, 0 },
    };
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(401, R"({"error":"nope"})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        token = c.sent;
        signedOutCalls = 0;
        // The hook runs when the server has received the request, so the token has been sent but
        // the 401 has not yet been handled. The case is captured by copy because the hook stays
        // with the server after the loop.
        server->onRequest = [this, c](const ReceivedRequest&) { token = c.current; };
        EXPECT_TRUE(thrownBy<ServerError>(transport->data(request(QStringLiteral("me")))));
        EXPECT_EQ(signedOutCalls, c.signedOutCalls);
        if (c.sent)
            EXPECT_EQ(server->last().header("Authorization"), "Bearer " + c.sent->toUtf8());
        else
            EXPECT_FALSE(server->last().hasHeader("Authorization"));
    }
}

TEST_F(ServerTransportTest, UnauthorizedStreamFailsBeforeAnyBodyByte)
{
    server->answer("POST", QStringLiteral("/v1/chat"),
        FakeAnswer { .status = 401, .chunks = { "data: never\n\n" }, .chunkInterval = 50ms });
    // The opening call itself must throw, so the caller never holds a body to read events from.
    EXPECT_TRUE(thrownBy<ServerError>(transport->bytes(request(QStringLiteral("chat"), "POST"))));
    EXPECT_EQ(signedOutCalls, 1);
}

TEST_F(ServerTransportTest, OtherStatusesReachTheClientWithTheirBody)
{
    for (int status : { 200, 403, 404, 500 }) {
        // The body names its status, so an answer left over from the round before would be
        // noticed.
        const QByteArray body = R"({"status":)" + QByteArray::number(status) + '}';
        server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(status, body));
        const HTTPLoaded loaded = runAsync(transport->data(request(QStringLiteral("me"))));
        EXPECT_EQ(loaded.response.status, status);
        EXPECT_EQ(loaded.response.header("content-type"), "application/json");
        EXPECT_EQ(loaded.body, body);
    }
    EXPECT_EQ(signedOutCalls, 0);
}

TEST_F(ServerTransportTest, TokenReplacesTheRequestsOwnAuthorizationHeader)
{
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, "{}"));
    HTTPRequest own = request(QStringLiteral("me"));
    own.setHeader("Authorization", "Basic abc");

    runAsync(transport->data(own));
    EXPECT_EQ(server->last().header("Authorization"), "Bearer T");
    // The header is set on a copy: the request keeps its Basic value, which the second half of the
    // test relies on.
    EXPECT_EQ(transport->authorized(own).header("Authorization"), "Bearer T");

    token.reset();
    runAsync(transport->data(own));
    EXPECT_EQ(server->last().header("Authorization"), "Basic abc");
    EXPECT_EQ(transport->authorized(own), own);
}

// The parameters are taken by value so that they live in the coroutine's frame while it is
// suspended; references could dangle.
QCoro::Task<QList<QByteArray>> readAll(std::shared_ptr<const ServerTransport> transport, HTTPRequest request)
{
    HTTPOpened opened = co_await transport->bytes(std::move(request));
    QList<QByteArray> pieces;
    while (auto piece = co_await opened.body.next())
        pieces.append(*piece);
    co_return pieces;
}

TEST_F(ServerTransportTest, StreamDeliversTheBodyAsItArrives)
{
    // The pause between chunks keeps them from merging into one read. The network may still split
    // a chunk, so the count is a lower bound and the content is compared joined.
    server->answer("POST", QStringLiteral("/v1/chat"),
        FakeAnswer { .status = 200, .chunks = { "data: a\n\n", "data: b\n\n", "data: c\n\n" }, .chunkInterval = 20ms });
    const QList<QByteArray> pieces = runAsync(readAll(transport, request(QStringLiteral("chat"), "POST")));
    EXPECT_EQ(pieces.join(), "data: a\n\ndata: b\n\ndata: c\n\n");
    EXPECT_GE(pieces.size(), 3) << "the body arrived in one piece, not as a stream";
}

// Counts events and drops them, keeping only the largest buffer seen after a piece was parsed. The
// counter belongs to the caller and must outlive the task.
QCoro::Task<qsizetype> largestBuffer(std::shared_ptr<const ServerTransport> transport, HTTPRequest request,
    int* events)
{
    HTTPOpened opened = co_await transport->bytes(std::move(request));
    ServerSentEventsParser parser;
    qsizetype largest = 0;
    while (auto piece = co_await opened.body.next()) {
        *events += int(parser.feed(*piece).size());
        largest = std::max(largest, parser.buffer().size());
    }
    co_return largest;
}

TEST_F(ServerTransportTest, LongEventStreamStaysBoundedInMemory)
{
    // About 4 MB of events arriving over many chunks: what is held between
    // pieces is one unfinished event, never the stream so far.
    const QByteArray event = "data: " + QByteArray(200, 'x') + "\n\n";
    // An event is 6 + 200 + 2 = 208 bytes, a chunk 10,400 and the whole stream 4,160,000. The
    // buffer must stay below 2 * 208 = 416 characters.
    QList<QByteArray> chunks;
    for (int i = 0; i < 400; ++i)
        chunks.append(event.repeated(50));
    server->answer("POST", QStringLiteral("/v1/chat"), FakeAnswer { .status = 200, .chunks = chunks });
    int events = 0;
    const qsizetype largest = runAsync(largestBuffer(transport, request(QStringLiteral("chat"), "POST"), &events), 30s);
    EXPECT_EQ(events, 400 * 50);
    EXPECT_LT(largest, 2 * event.size());
}

TEST_F(ServerTransportTest, FailuresBelowHttpAreLoadErrorsAndNeverSignOut)
{
    struct Case {
        const char* name;
        FakeAnswer answer;
        // Qt reports a peer that speaks something else as a closed
        // connection, so only the time-outs have a kind to check.
        std::optional<HTTPLoadError::Kind> kind;
    };
    const Case cases[] = {
        { "not an HTTP answer", FakeAnswer { .raw = QByteArray("SSH-2.0-nothing\r\n\r\n") },
            std::nullopt },
        { "silent past the time-out", FakeAnswer { .silent = true }, HTTPLoadError::Kind::Cancelled },
        { "body stalls past the time-out", FakeAnswer { .chunks = { "{", "}" }, .chunkInterval = 3s }, HTTPLoadError::Kind::Cancelled },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer("GET", QStringLiteral("/v1/me"), c.answer);
        HTTPRequest quick = request(QStringLiteral("me"));
        // Shorter than the 3 s between the stalling body's chunks, and well within the 10 s that
        // thrownBy waits, so it is the request's own time-out that ends it.
        quick.timeout = 1;
        const auto error = thrownBy<HTTPLoadError>(transport->data(quick));
        // The error is absent if thrownBy has already recorded a failure, so it must be tested
        // before it is read.
        if (error && c.kind) {
            EXPECT_EQ(error->kind(), *c.kind);
        }
    }
    EXPECT_EQ(signedOutCalls, 0);
}

TEST_F(ServerTransportTest, HugeBodyFailsInsteadOfGrowingWithoutEnd)
{
    const QByteArray piece(1024 * 1024, 'x');
    // The division rounds down, so one piece more always passes the limit: a limit of 2.5 pieces
    // would give 3. The list's entries share one piece's data, as Qt copies byte arrays only when
    // they are changed.
    server->answer("GET", QStringLiteral("/v1/me"),
        FakeAnswer { .chunks = QList<QByteArray>(int(HTTPLoading::bodyLimit / piece.size()) + 1, piece) });
    EXPECT_TRUE(thrownBy<HTTPLoadError>(transport->data(request(QStringLiteral("me")))));
}

TEST_F(ServerTransportTest, TokenNeverFollowsARedirectToAnotherOrigin)
{
    FakeVelkinServer other;
    ASSERT_TRUE(other.isListening());
    other.answer("GET", QStringLiteral("/steal"), FakeAnswer::json(200, "{}"));
    // The second server listens on another port, which makes it another origin. The address is
    // joined as plain text, so baseURL() has to end in a slash for it to name "/steal".
    server->answer("GET", QStringLiteral("/v1/me"),
        FakeAnswer { .status = 302, .headers = { { "Location", other.baseURL().toEncoded() + "steal" } } });
    EXPECT_TRUE(thrownBy<HTTPLoadError>(transport->data(request(QStringLiteral("me")))));
    EXPECT_TRUE(other.requests().isEmpty());
}

TEST(ServerRequestTest, PathValuesCannotChangeThePathOrAddAQuery)
{
    // Slashes, the question mark and the hash sign inside a segment are encoded, so the value
    // stays one segment below /api/v1. The plus sign in the query is encoded as well, since form
    // decoding would read it as a space.
    const QUrl url = ServerRequest::endpoint(QUrl(QStringLiteral("https://example.invalid/api/")),
        { QStringLiteral("v1"), QStringLiteral("../a/b?x=1#f") }, { { QStringLiteral("account"), QStringLiteral("a&b=c+d") } });
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
        QStringLiteral("https://example.invalid/api/v1/..%2Fa%2Fb%3Fx%3D1%23f?account=a%26b%3Dc%2Bd"));
    EXPECT_EQ(ServerRequest::endpoint(QUrl(QStringLiteral("http://h:1")), { QStringLiteral("v1"), QStringLiteral("me") }),
        QUrl(QStringLiteral("http://h:1/v1/me")));
    // Dots are not encoded, and an encoded dot is decoded again by every
    // normaliser: such segments are refused instead.
    for (const QString& segment : { QString(), QStringLiteral("."), QStringLiteral("..") }) {
        EXPECT_THROW(ServerRequest::endpoint(QUrl(QStringLiteral("http://h:1/")), { QStringLiteral("v1"), segment }),
            ServerRequest::PathSegmentError)
            << segment.toStdString();
    }
}

TEST_F(ServerTransportTest, HealthProbeIsTrueOnlyForOk)
{
    // The probe gets the loader and not the transport, so it carries no token and its 401 does not
    // sign out. A 204 counts as unreachable too: only 200 will do.
    const ServerStatus status { base(), loader };
    EXPECT_EQ(ServerStatus::healthRequest(base()).timeout, 2);
    for (const auto& [code, reachable] : { std::pair { 200, true }, { 204, false }, { 401, false }, { 503, false } }) {
        server->answer("GET", QStringLiteral("/health"), FakeAnswer { .status = code, .body = "anything" });
        EXPECT_EQ(runAsync(status.isReachable()), reachable) << code;
    }
    EXPECT_FALSE(server->last().hasHeader("Authorization"));
    EXPECT_EQ(signedOutCalls, 0);
}

TEST_F(ServerTransportTest, HealthProbeIsFalseForASilentOrAbsentServer)
{
    server->answer("GET", QStringLiteral("/health"), FakeAnswer { .silent = true });
    // The probe's time-out of 2 ends the wait before the 4 s limit here, so the answer is the
    // probe's own.
    EXPECT_FALSE(runAsync(ServerStatus { base(), loader }.isReachable(), 4s));

    // Copied first, because base() reads the server that the next line destroys.
    const QUrl closed = base();
    server.reset(); // frees the port
    EXPECT_FALSE(runAsync(ServerStatus { closed, loader }.isReachable()));
}

} // namespace
} // namespace velkin
