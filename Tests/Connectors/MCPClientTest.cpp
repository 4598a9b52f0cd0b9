/*
 * Runs the MCP client against a scripted transport and compares the messages sent, the protocol
 * versions recorded and the results or errors returned. The client opens a session with an
 * initialize request followed by an initialized notification, and later calls reuse that session
 * until it expires or the client is closed. A notification that fails leaves no session behind.
 * Most tests let server() answer initialize and supply a function for the remaining requests, then
 * run a client call to its end and read the transport's log.
 */
#include "Connectors/MCPClient.h"
#include "Connectors/MCPError.h"
#include "Core/JSON/JSONText.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeMCPTransport.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

JSONValue json(const char* text)
{
    return JSONText::read(text);
}

// The text supplies the result or error member and has to be a JSON object, since it is
// dereferenced unchecked. The version and id are set afterwards and would replace members of the
// same name.
JSONValue response(qint64 id, const char* memberText)
{
    JSONValue::Object members = *json(memberText).object();
    members[QStringLiteral("jsonrpc")] = QStringLiteral("2.0");
    members[QStringLiteral("id")] = id;
    return members;
}

// The message must have a method member, as requests and notifications do. A method that is not a
// string reads as empty.
QString methodOf(const JSONValue& message)
{
    return message.member(u"method")->string().value_or(QString());
}

// A server that answers the handshake and hands everything else to `other`.
FakeMCPTransport::Responder server(std::function<JSONValue(const JSONValue&, qint64)> other,
                                   const char* initializeResult = R"({"result":{"protocolVersion":"2025-06-18"}})")
{
    // The captures live in the lambda object and not in the coroutine's frame, so the responder
    // must outlive the tasks it makes. `initializeResult` is kept as a bare pointer, which suits
    // string literals but not a temporary buffer.
    return [other, initializeResult](JSONValue message, qint64 id) -> QCoro::Task<JSONValue> {
        if (methodOf(message) == u"initialize")
            co_return response(id, initializeResult);
        co_return other(message, id);
    };
}

TEST(MCPClientTest, HandshakeComesFirstWithItsExactMessages)
{
    auto transport = std::make_shared<FakeMCPTransport>(server([](const JSONValue&, qint64 id) {
        return response(id, R"({"result":{"tools":[{"name":"a"}]}})");
    }, R"({"result":{"protocolVersion":"2024-11-05"}})"));
    MCPClient client(transport);

    const auto tools = runAsync(client.listTools());
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0], json(R"({"name":"a"})"));

    const auto& sent = transport->sent();
    ASSERT_EQ(sent.size(), 3u);
    // Ids count up from 1 and the notification carries none, so initialize gets 1 and the tool
    // listing gets 2.
    EXPECT_EQ(sent[0], json(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18",
        "capabilities":{},"clientInfo":{"name":"Velkin","version":"1.0"}}})"));
    EXPECT_EQ(sent[1], json(R"({"jsonrpc":"2.0","method":"notifications/initialized"})"));
    EXPECT_EQ(sent[2], json(R"({"jsonrpc":"2.0","id":2,"method":"tools/list","params":{}})"));
    // The server's version is recorded as it is.
    EXPECT_EQ(transport->versions(), std::vector<QString> { QStringLiteral("2024-11-05") });
}

TEST(MCPClientTest, RecordsTheOfferedVersionOrAssumesItsOwn)
{
    // A version that is a string is recorded even when empty. A number or a missing member makes
    // the client record the version it offered itself, and in none of these cases does the call
    // fail.
    const struct {
        const char* initializeResult;
        QString recorded;
    } cases[] = {
        { R"({"result":{"protocolVersion":""}})", QString() },
        { R"({"result":{"protocolVersion":5}})", QStringLiteral("2025-06-18") },
        { R"({"result":{}})", QStringLiteral("2025-06-18") },
    };
    for (const auto& test : cases) {
        auto transport = std::make_shared<FakeMCPTransport>(server([](const JSONValue&, qint64 id) {
            return response(id, R"({"result":{}})");
        }, test.initializeResult));
        MCPClient client(transport);
        runAsync(client.callTool(QStringLiteral("t"), {}));
        EXPECT_EQ(transport->versions(), std::vector<QString> { test.recorded }) << test.initializeResult;
    }
}

TEST(MCPClientTest, CallsAToolWithItsArgumentsAndYieldsTheResultUnchanged)
{
    auto transport = std::make_shared<FakeMCPTransport>(server([](const JSONValue& message, qint64 id) {
        // This sees just the tool call, because server() has already answered initialize and
        // notifications go to a separate handler of the transport.
        EXPECT_EQ(*message.member(u"params"), json(R"({"name":"echo","arguments":{"message":"hi","n":2}})"));
        return response(id, R"({"result":{"content":[{"type":"text","text":"hi"}],"isError":false}})");
    }));
    MCPClient client(transport);
    const JSONValue result = runAsync(client.callTool(QStringLiteral("echo"),
        *json(R"({"message":"hi","n":2})").object()));
    EXPECT_EQ(result, json(R"({"content":[{"type":"text","text":"hi"}],"isError":false})"));
}

TEST(MCPClientTest, TurnsErrorObjectsAndEmptyAnswersIntoErrors)
{
    // An error member decides the outcome even beside a result, and even when it is null. Its code
    // may be a numeric string, so "12" becomes 12, and a missing code becomes 0. A message that is
    // missing or not a string is replaced by a fixed sentence. With neither error nor result the
    // answer is a bad response, while a null result is a valid one.
    const struct {
        const char* members;
        std::optional<MCPError> error;
    } cases[] = {
        { R"({"error":{"code":-32601,"message":"nope"},"result":{}})", MCPError(MCPError::Rpc { -32601, QStringLiteral("nope") }) },
        { R"({"error":null})", MCPError(MCPError::Rpc { 0, QStringLiteral("The server refused that.") }) },
        { R"({"error":{"code":"12","message":7}})", MCPError(MCPError::Rpc { 12, QStringLiteral("The server refused that.") }) },
        { R"({"error":{"message":"m"}})", MCPError(MCPError::Rpc { 0, QStringLiteral("m") }) },
        { R"({})", MCPError(MCPError::BadResponse {}) },
        { R"({"result":null})", std::nullopt },
    };
    for (const auto& test : cases) {
        auto transport = std::make_shared<FakeMCPTransport>(server([&test](const JSONValue&, qint64 id) {
            return response(id, test.members);
        }));
        MCPClient client(transport);
        if (test.error) {
            EXPECT_EQ(runAsyncError<MCPError>(client.callTool(QStringLiteral("t"), {})), *test.error) << test.members;
        } else {
            EXPECT_EQ(runAsync(client.callTool(QStringLiteral("t"), {})), JSONValue()) << test.members;
        }
    }
}

TEST(MCPClientTest, FollowsCursorsUpToTenPages)
{
    // Paging goes on just for a non-empty string cursor. The server that repeats its cursor shows
    // the limit: ten pages of two tools give 20, returned without an error. A page whose tools
    // member is not an array adds nothing but its cursor still counts, so the last case ends with
    // 0 + 1 = 1 tool after two pages.
    const struct {
        const char* name;
        std::function<QByteArray(int page)> result;
        size_t pages;
        size_t tools;
    } cases[] = {
        { "empty cursor ends", [](int) { return QByteArray(R"({"tools":[1],"nextCursor":""})"); }, 1, 1 },
        { "number cursor ends", [](int) { return QByteArray(R"({"tools":[1],"nextCursor":3})"); }, 1, 1 },
        { "null cursor ends", [](int) { return QByteArray(R"({"tools":[1],"nextCursor":null})"); }, 1, 1 },
        { "endless cursor stops at ten pages", [](int) { return QByteArray(R"({"tools":[1,2],"nextCursor":"same"})"); }, 10, 20 },
        { "page without a tool array still pages", [](int page) {
              return page == 1 ? QByteArray(R"({"tools":"x","nextCursor":"p2"})") : QByteArray(R"({"tools":[1]})");
          }, 2, 1 },
    };
    for (const auto& test : cases) {
        int page = 0;
        auto transport = std::make_shared<FakeMCPTransport>(server([&](const JSONValue& message, qint64 id) {
            ++page;
            // The first request must have no cursor member at all, and later ones must have it.
            // The handshake never gets here, so `page` counts tool listings alone.
            EXPECT_EQ(message.member(u"params")->member(u"cursor") != nullptr, page > 1) << test.name;
            JSONValue::Object members;
            members[QStringLiteral("result")] = JSONText::read(test.result(page));
            members[QStringLiteral("jsonrpc")] = QStringLiteral("2.0");
            members[QStringLiteral("id")] = id;
            return JSONValue(members);
        }));
        MCPClient client(transport);
        EXPECT_EQ(runAsync(client.listTools()).size(), test.tools) << test.name;
        EXPECT_EQ(size_t(page), test.pages) << test.name;
    }
}

TEST(MCPClientTest, CallersDuringAHandshakeShareIt)
{
    FakeClock clock;
    auto transport = std::make_shared<FakeMCPTransport>([&clock](JSONValue message, qint64 id) -> QCoro::Task<JSONValue> {
        // Holding back the answer to initialize keeps the handshake open until the clock moves, so
        // the second call begins while the first is still in it.
        if (methodOf(message) == u"initialize")
            co_await clock.sleep(10ms);
        co_return response(id, R"({"result":{"tools":[]}})");
    });
    MCPClient client(transport);
    auto first = client.listTools();
    auto second = client.listTools();
    clock.advance(10ms);
    runAsync(std::move(first));
    runAsync(std::move(second));
    const auto methods = transport->methods();
    // Separate handshakes would count two of each message here. Sharing covers the handshake
    // alone, and each caller still sends its own tools/list.
    EXPECT_EQ(std::count(methods.begin(), methods.end(), QStringLiteral("initialize")), 1);
    EXPECT_EQ(std::count(methods.begin(), methods.end(), QStringLiteral("notifications/initialized")), 1);
    EXPECT_EQ(std::count(methods.begin(), methods.end(), QStringLiteral("tools/list")), 2);
}

TEST(MCPClientTest, AFailedNotificationLeavesTheSessionUninitialized)
{
    int notifications = 0;
    auto transport = std::make_shared<FakeMCPTransport>(
        server([](const JSONValue&, qint64 id) { return response(id, R"({"result":{}})"); }),
        [&notifications](const JSONValue&) {
            // Just the first notification fails. The call behind it reports that error and sends
            // no tools/call, and the next call begins again at initialize instead of trusting the
            // half-open session.
            if (++notifications == 1)
                throw MCPError(MCPError::NotSent {});
        });
    MCPClient client(transport);
    EXPECT_EQ(runAsyncError<MCPError>(client.callTool(QStringLiteral("t"), {})), MCPError(MCPError::NotSent {}));
    runAsync(client.callTool(QStringLiteral("t"), {}));
    EXPECT_EQ(transport->methods(), (std::vector<QString> {
        QStringLiteral("initialize"), QStringLiteral("notifications/initialized"),
        QStringLiteral("initialize"), QStringLiteral("notifications/initialized"), QStringLiteral("tools/call") }));
}

TEST(MCPClientTest, RetriesOnceWithANewHandshakeWhenTheSessionExpired)
{
    for (const int expiries : { 1, 2 }) {
        int calls = 0;
        auto transport = std::make_shared<FakeMCPTransport>(server([&calls, expiries](const JSONValue&, qint64 id) {
            // The first tool call succeeds and sets up the session. With one expiry, call 2 throws
            // and its repeat, call 3, succeeds. With two, calls 2 and 3 both throw and the caller
            // gets the error.
            if (++calls > 1 && calls <= 1 + expiries)
                throw MCPError(MCPError::SessionExpired {});
            return response(id, R"({"result":{}})");
        }));
        MCPClient client(transport);
        runAsync(client.callTool(QStringLiteral("t"), {}));
        if (expiries == 1) {
            runAsync(client.callTool(QStringLiteral("t"), {}));
        } else {
            EXPECT_EQ(runAsyncError<MCPError>(client.callTool(QStringLiteral("t"), {})), MCPError(MCPError::SessionExpired {}));
        }
        const auto methods = transport->methods();
        // The totals are the same in both rounds, since a second expiry is passed on without a
        // third handshake: one initialize at the start and one for the retry, with one plus two
        // tool calls.
        EXPECT_EQ(std::count(methods.begin(), methods.end(), QStringLiteral("initialize")), 2) << expiries;
        EXPECT_EQ(std::count(methods.begin(), methods.end(), QStringLiteral("tools/call")), 3) << expiries;
    }
}

TEST(MCPClientTest, CloseClosesTheTransportAndTheNextCallShakesHandsAgain)
{
    auto transport = std::make_shared<FakeMCPTransport>(server([](const JSONValue&, qint64 id) {
        return response(id, R"({"result":{"tools":[]}})");
    }));
    MCPClient client(transport);
    runAsync(client.listTools());
    runAsync(client.close());
    EXPECT_EQ(transport->closes(), 1);
    runAsync(client.listTools());
    const auto methods = transport->methods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), QStringLiteral("initialize")), 2);
    // Ids are never reused within one client.
    EXPECT_EQ(transport->sent().back().member(u"id")->toInt(), 4);
}

} // namespace
} // namespace velkin
