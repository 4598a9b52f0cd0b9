#include "Connectors/MCPError.h"
#include "Connectors/StreamableHTTPTransport.h"
#include "Core/JSON/JSONText.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeHTTPLoader.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

const QUrl endpoint(QStringLiteral("https://mcp.example/mcp"));

JSONValue message(const char* method, std::optional<qint64> id = 1)
{
    JSONValue::Object members {
        { QStringLiteral("jsonrpc"), QStringLiteral("2.0") },
        { QStringLiteral("method"), QString::fromUtf8(method) },
    };
    if (id)
        members.emplace(QStringLiteral("id"), *id);
    return members;
}

FakeHTTPLoader::Reply eventStream(QList<QByteArray> pieces, bool holdOpen = false)
{
    return FakeHTTPLoader::Reply {
        .status = 200,
        .headers = { HTTPHeader("Content-Type", "Text/Event-Stream; charset=utf-8") },
        .pieces = std::move(pieces),
        .holdOpen = holdOpen,
    };
}

struct TransportFixture {
    FakeClock clock;
    FakeHTTPLoader loader;
    std::optional<QString> token;
    StreamableHTTPTransport transport { endpoint, { loader, clock, [this]() -> QCoro::Task<std::optional<QString>> {
        // A copy: GCC 12 would move a member named in a co_return.
        const std::optional<QString> current = token;
        co_return current;
    } } };
};

TEST(StreamableHTTPTransportTest, SendsTheSessionAndVersionOnlyAfterTheHandshake)
{
    TransportFixture f;
    f.token = QStringLiteral("tok");
    f.loader.setHandler([](const HTTPRequest&) {
        return FakeHTTPLoader::json(200, R"({"jsonrpc":"2.0","id":1,"result":{}})", { HTTPHeader("mcp-session-id", "S1") });
    });
    runAsync(f.transport.request(message("initialize"), 1, 5s));
    f.transport.setProtocolVersion(QStringLiteral("2025-06-18"));
    runAsync(f.transport.notify(message("notifications/initialized", std::nullopt)));
    // A new handshake on the same transport starts without them again.
    runAsync(f.transport.request(message("initialize"), 1, 5s));

    const auto& requests = f.loader.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const HTTPRequest& request : requests) {
        EXPECT_EQ(request.method, QByteArray("POST"));
        EXPECT_EQ(request.url, endpoint);
        EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
        EXPECT_EQ(request.header("Accept"), QByteArray("application/json, text/event-stream"));
        EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer tok"));
    }
    EXPECT_FALSE(requests[0].header("Mcp-Session-Id"));
    EXPECT_FALSE(requests[0].header("MCP-Protocol-Version"));
    EXPECT_EQ(requests[1].header("Mcp-Session-Id"), QByteArray("S1"));
    EXPECT_EQ(requests[1].header("MCP-Protocol-Version"), QByteArray("2025-06-18"));
    EXPECT_EQ(requests[1].timeout, 20.0);
    EXPECT_FALSE(requests[2].header("Mcp-Session-Id"));
    EXPECT_FALSE(requests[2].header("MCP-Protocol-Version"));
    EXPECT_EQ(JSONText::read(requests[0].body), message("initialize"));
}

TEST(StreamableHTTPTransportTest, AddsWhateverTokenItIsGivenAndNothingWithoutOne)
{
    TransportFixture f;
    f.loader.setHandler([](const HTTPRequest&) { return FakeHTTPLoader::status(202); });
    runAsync(f.transport.notify(message("n", std::nullopt)));
    f.token = QString();
    runAsync(f.transport.notify(message("n", std::nullopt)));
    EXPECT_FALSE(f.loader.requests()[0].header("Authorization"));
    EXPECT_EQ(f.loader.requests()[1].header("Authorization"), QByteArray("Bearer "));
}

TEST(StreamableHTTPTransportTest, PassesOnAFailingAuthorizationAndSendsNothing)
{
    FakeClock clock;
    FakeHTTPLoader loader;
    StreamableHTTPTransport transport(endpoint, { loader, clock, []() -> QCoro::Task<std::optional<QString>> {
        throw Error(QStringLiteral("keychain locked"));
        co_return std::nullopt;
    } });
    try {
        runAsync(transport.request(message("tools/list"), 1, 5s));
        FAIL() << "expected the authorization failure";
    } catch (const MCPError&) {
        FAIL() << "the failure must pass on unchanged";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), QStringLiteral("keychain locked"));
    }
    EXPECT_TRUE(loader.requests().empty());
}

TEST(StreamableHTTPTransportTest, MapsStatusesToErrors)
{
    const struct {
        const char* name;
        const char* method;
        bool withSession;
        bool notification;
        FakeHTTPLoader::Reply reply;
        MCPError error;
    } cases[] = {
        { "404 to initialize", "initialize", false, false, FakeHTTPLoader::status(404), MCPError(MCPError::NotStreamable {}) },
        { "404 with a session", "tools/list", true, false, FakeHTTPLoader::status(404), MCPError(MCPError::SessionExpired {}) },
        { "404 without a session", "tools/list", false, false, FakeHTTPLoader::status(404),
          MCPError(MCPError::Unreachable { QStringLiteral("HTTP 404") }) },
        { "405 to initialize", "initialize", false, false, FakeHTTPLoader::status(405), MCPError(MCPError::NotStreamable {}) },
        { "405 to tools/list", "tools/list", true, false, FakeHTTPLoader::status(405),
          MCPError(MCPError::Unreachable { QStringLiteral("HTTP 405") }) },
        { "405 to a notification", "notifications/initialized", true, true, FakeHTTPLoader::status(405),
          MCPError(MCPError::Unreachable { QStringLiteral("HTTP 405") }) },
        { "401 without metadata", "tools/list", false, false,
          FakeHTTPLoader::Reply { .status = 401, .headers = { HTTPHeader("WWW-Authenticate", "Bearer realm=\"x\"") } },
          MCPError(MCPError::Unauthorized {}) },
        { "401 with two metadata addresses", "tools/list", false, false,
          FakeHTTPLoader::Reply { .status = 401, .headers = { HTTPHeader("www-authenticate",
              R"(Bearer resource_metadata="https://mcp.example/a", resource_metadata="https://mcp.example/b")") } },
          MCPError(MCPError::Unauthorized { QUrl(QStringLiteral("https://mcp.example/a")) }) },
        { "403", "tools/list", false, false, FakeHTTPLoader::status(403), MCPError(MCPError::Forbidden {}) },
        { "500", "tools/list", false, false, FakeHTTPLoader::status(500), MCPError(MCPError::Unreachable { QStringLiteral("HTTP 500") }) },
        { "202 without a body to a request", "tools/list", false, false, FakeHTTPLoader::status(202), MCPError(MCPError::BadResponse {}) },
        { "host not found", "tools/list", false, false,
          FakeHTTPLoader::failing(HTTPLoadError::Kind::NeverSent, QStringLiteral("Host not found")), MCPError(MCPError::NotSent {}) },
        { "transfer stopped", "tools/list", false, false,
          FakeHTTPLoader::failing(HTTPLoadError::Kind::Cancelled, QStringLiteral("Operation canceled")), MCPError(MCPError::TimedOut {}) },
        { "connection reset during the body", "tools/list", false, false,
          FakeHTTPLoader::Reply { .status = 200, .headers = { HTTPHeader("Content-Type", "application/json") }, .pieces = { "{\"js" },
              .bodyFailure = std::make_exception_ptr(HTTPLoadError(HTTPLoadError::Kind::Other, QStringLiteral("Connection reset"))) },
          MCPError(MCPError::Unreachable { QStringLiteral("Connection reset") }) },
    };
    for (const auto& test : cases) {
        TransportFixture f;
        f.loader.setHandler([&test](const HTTPRequest& request) {
            if (JSONText::read(request.body).member(u"method")->string() == QStringLiteral("warm-up"))
                return FakeHTTPLoader::json(200, R"({"jsonrpc":"2.0","id":9,"result":{}})", { HTTPHeader("Mcp-Session-Id", "S1") });
            return test.reply;
        });
        if (test.withSession)
            runAsync(f.transport.request(message("warm-up", 9), 9, 5s));
        const MCPError error = test.notification ? runAsyncError<MCPError>(f.transport.notify(message(test.method, std::nullopt)))
                                                 : runAsyncError<MCPError>(f.transport.request(message(test.method), 1, 5s));
        EXPECT_EQ(error, test.error) << test.name;
    }
}

TEST(StreamableHTTPTransportTest, ASessionThatExpiredIsForgotten)
{
    TransportFixture f;
    int posts = 0;
    f.loader.setHandler([&posts](const HTTPRequest&) {
        ++posts;
        if (posts == 1)
            return FakeHTTPLoader::json(200, R"({"jsonrpc":"2.0","id":1,"result":{}})", { HTTPHeader("Mcp-Session-Id", "S1") });
        if (posts == 2)
            return FakeHTTPLoader::status(404);
        return FakeHTTPLoader::json(200, R"({"jsonrpc":"2.0","id":3,"result":{}})", { HTTPHeader("Mcp-Session-Id", "") });
    });
    runAsync(f.transport.request(message("initialize"), 1, 5s));
    runAsyncError<MCPError>(f.transport.request(message("tools/list", 2), 2, 5s));
    runAsync(f.transport.request(message("tools/list", 3), 3, 5s));
    EXPECT_EQ(f.loader.requests()[1].header("Mcp-Session-Id"), QByteArray("S1"));
    EXPECT_FALSE(f.loader.requests()[2].header("Mcp-Session-Id"));
    // An empty session header changes nothing, and no session means no DELETE.
    runAsync(f.transport.close());
    EXPECT_EQ(f.loader.requests().size(), 3u);
}

TEST(StreamableHTTPTransportTest, FindsTheAnswerInAnEventStream)
{
    const struct {
        const char* name;
        QList<QByteArray> pieces;
        bool holdOpen;
    } cases[] = {
        { "after a server notification and a server request",
          { "event: message\ndata: {\"jsonrpc\":\"2.0\",\"method\":\"notifications/progress\",\"params\":{\"progress\":1}}\n\n",
            "data: {\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"sampling/createMessage\"}\n\n",
            "data: {\"jsonrpc\":\"2.0\",\"id\":4,\"result\":{\"ok\":true}}\n\n" }, false },
        { "inside an array", { "data: [{\"id\":3,\"result\":1},{\"id\":4,\"result\":{\"ok\":true}}]\n\n" }, false },
        { "in a last event without its blank line", { ": hi\ndata: not json\n\ndata: {\"id\":4,\"result\":{\"ok\":true}}" }, false },
        { "in a stream the server keeps open", { "data: {\"id\":4,\"result\":{\"ok\":true}}\n\n" }, true },
    };
    for (const auto& test : cases) {
        TransportFixture f;
        f.loader.setHandler([&test](const HTTPRequest&) { return eventStream(test.pieces, test.holdOpen); });
        const JSONValue answer = runAsync(f.transport.request(message("tools/call", 4), 4, 5s));
        EXPECT_EQ(*answer.member(u"result"), JSONText::read(R"({"ok":true})")) << test.name;
        // The transfer is stopped as soon as the answer is in.
        EXPECT_EQ(f.loader.droppedBodies(), test.holdOpen ? 1 : 0) << test.name;
    }
}

TEST(StreamableHTTPTransportTest, AnAnswerWithAStringIdIsNotOurs)
{
    TransportFixture f;
    f.loader.setHandler([](const HTTPRequest&) { return eventStream({ "data: {\"id\":\"4\",\"result\":{}}\n\n" }); });
    EXPECT_EQ(runAsyncError<MCPError>(f.transport.request(message("tools/call", 4), 4, 5s)), MCPError(MCPError::BadResponse {}));
    f.loader.setHandler([](const HTTPRequest&) { return FakeHTTPLoader::json(200, R"({"id":4})"); });
    EXPECT_EQ(runAsyncError<MCPError>(f.transport.request(message("tools/call", 4), 4, 5s)), MCPError(MCPError::BadResponse {}));
}

TEST(StreamableHTTPTransportTest, ARequestThatOutlastsItsLimitTimesOutAndStopsTheTransfer)
{
    TransportFixture f;
    f.loader.setHandler([](const HTTPRequest&) { return eventStream({ ": waiting\n\n" }, true); });
    auto request = f.transport.request(message("tools/call", 4), 4, 2s);
    f.clock.advance(2s);
    EXPECT_EQ(runAsyncError<MCPError>(std::move(request)), MCPError(MCPError::TimedOut {}));
}

TEST(StreamableHTTPTransportTest, CloseEndsAKnownSessionOnce)
{
    TransportFixture f;
    f.loader.setHandler([](const HTTPRequest& request) {
        if (request.method == "DELETE")
            return FakeHTTPLoader::failing(HTTPLoadError::Kind::Other, QStringLiteral("gone"));
        return FakeHTTPLoader::json(200, R"({"id":1,"result":{}})", { HTTPHeader("Mcp-Session-Id", "S9") });
    });
    runAsync(f.transport.request(message("initialize"), 1, 5s));
    runAsync(f.transport.close());
    runAsync(f.transport.close());
    ASSERT_EQ(f.loader.requests().size(), 2u);
    const HTTPRequest& deletion = f.loader.requests()[1];
    EXPECT_EQ(deletion.method, QByteArray("DELETE"));
    EXPECT_EQ(deletion.headers, (QList<HTTPHeader> { HTTPHeader("Mcp-Session-Id", "S9") }));
    EXPECT_EQ(deletion.timeout, 5.0);
    EXPECT_TRUE(deletion.body.isEmpty());
}

TEST(StreamableHTTPTransportTest, ReadsTheMetadataAddressOfAChallenge)
{
    EXPECT_FALSE(StreamableHTTPTransport::resourceMetadata(std::nullopt));
    EXPECT_FALSE(StreamableHTTPTransport::resourceMetadata(QByteArray(R"(Bearer resource_metadata="")")));
    EXPECT_FALSE(StreamableHTTPTransport::resourceMetadata(QByteArray(R"(Bearer Resource_Metadata="https://a/m")")));
    EXPECT_EQ(StreamableHTTPTransport::resourceMetadata(QByteArray(R"(Bearer error="invalid_token", resource_metadata="https://a/m")")),
              QUrl(QStringLiteral("https://a/m")));
}

} // namespace
} // namespace velkin
