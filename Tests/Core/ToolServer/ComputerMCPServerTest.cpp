#include "Core/Computer/ComputerTools.h"
#include "Core/JSON/JSONText.h"
#include "Core/ToolServer/ComputerMCPServer.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

struct Forwarded {
    QString wireName;
    JSONValue::Object arguments;
    bool operator==(const Forwarded&) const = default;
};

// A server whose forward function records each call and answers `reply`.
struct Fixture {
    QList<Forwarded> forwarded;
    ComputerReply reply { QStringLiteral("Done."), std::nullopt, false };

    ComputerMCPServer server(MCPToolset toolset = {})
    {
        return ComputerMCPServer(toolset, [this](QString wireName, JSONValue::Object arguments) -> QCoro::Task<ComputerReply> {
            forwarded.append({ wireName, arguments });
            co_return reply;
        });
    }
};

std::optional<QByteArray> handle(const ComputerMCPServer& server, const QByteArray& line)
{
    return runAsync(server.handle(line));
}

} // namespace

TEST(ComputerMCPServerTest, HandlesEachKindOfLine)
{
    struct Case {
        const char* name;
        QByteArray line;
        std::optional<QByteArray> reply;
    };
    const QByteArray parseError = R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})";
    const QByteArray clickNeedsApp
        = R"({"id":4,"jsonrpc":"2.0","result":{"content":[{"text":"click needs app.","type":"text"}],"isError":true}})";
    const Case cases[] = {
        { "empty line", "", parseError },
        { "plain text", "hello", parseError },
        { "a batch", R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])", parseError },
        { "a scalar", "7", parseError },
        { "invalid UTF-8", "{\"id\":1,\"method\":\"p\xFFng\"}", parseError },
        { "deep nesting", QByteArray(5'000, '[') + QByteArray(5'000, ']'), parseError },
        { "trailing garbage", R"({"id":1,"method":"ping"} x)", parseError },
        { "a notification", R"({"jsonrpc":"2.0","method":"notifications/initialized"})", std::nullopt },
        { "a numeric method", R"({"jsonrpc":"2.0","id":1,"method":5})", std::nullopt },
        { "no method", R"({"jsonrpc":"2.0","id":1})", std::nullopt },
        { "a null id", R"({"jsonrpc":"2.0","id":null,"method":"ping"})", QByteArray(R"({"id":null,"jsonrpc":"2.0","result":{}})") },
        { "a string id", R"({"id":"a/b","method":"ping"})", QByteArray(R"({"id":"a/b","jsonrpc":"2.0","result":{}})") },
        { "an object id", R"({"id":{"k":[1.5]},"method":"ping"})", QByteArray(R"({"id":{"k":[1.5]},"jsonrpc":"2.0","result":{}})") },
        { "a whole number id", R"({"id":7.0,"method":"ping"})", QByteArray(R"({"id":7,"jsonrpc":"2.0","result":{}})") },
        { "no jsonrpc member", R"({"id":2,"method":"ping","params":[1]})", QByteArray(R"({"id":2,"jsonrpc":"2.0","result":{}})") },
        { "a supported version", R"({"id":1,"method":"initialize","params":{"protocolVersion":"2025-03-26"}})",
            QByteArray(R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{}},"protocolVersion":"2025-03-26",)"
                       R"("serverInfo":{"name":"velkin-computer","version":"1.0"}}})") },
        { "an unknown version", R"({"id":1,"method":"initialize","params":{"protocolVersion":"2030-01-01"}})",
            QByteArray(R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{}},"protocolVersion":"2025-06-18",)"
                       R"("serverInfo":{"name":"velkin-computer","version":"1.0"}}})") },
        { "a numeric version", R"({"id":1,"method":"initialize","params":{"protocolVersion":20250326}})",
            QByteArray(R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{}},"protocolVersion":"2025-06-18",)"
                       R"("serverInfo":{"name":"velkin-computer","version":"1.0"}}})") },
        { "initialize without params", R"({"id":1,"method":"initialize"})",
            QByteArray(R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{}},"protocolVersion":"2025-06-18",)"
                       R"("serverInfo":{"name":"velkin-computer","version":"1.0"}}})") },
        { "an unknown method", R"({"id":"r","method":"resources/list"})",
            QByteArray(R"({"error":{"code":-32601,"message":"Method not found"},"id":"r","jsonrpc":"2.0"})") },
        { "bad arguments", R"({"id":4,"method":"tools/call","params":{"name":"click","arguments":{"element":1}}})", clickNeedsApp },
        { "arguments that are not an object", R"({"id":4,"method":"tools/call","params":{"name":"click","arguments":[1]}})",
            clickNeedsApp },
        { "params that are not an object", R"({"id":5,"method":"tools/call","params":"click"})",
            QByteArray(R"({"id":5,"jsonrpc":"2.0","result":{"content":[{"text":"There's no tool called .","type":"text"}],"isError":true}})") },
        { "a call without a name", R"({"id":5,"method":"tools/call","params":{"arguments":{}}})",
            QByteArray(R"({"id":5,"jsonrpc":"2.0","result":{"content":[{"text":"There's no tool called .","type":"text"}],"isError":true}})") },
    };
    for (const auto& [name, line, reply] : cases) {
        Fixture fixture;
        const auto server = fixture.server();
        EXPECT_EQ(handle(server, line), reply) << name;
        EXPECT_TRUE(fixture.forwarded.isEmpty()) << name;
    }
}

TEST(ComputerMCPServerTest, ForwardsUsableCallsAndShowsTheirReplies)
{
    Fixture fixture;
    const auto server = fixture.server();
    EXPECT_EQ(handle(server, R"({"id":9,"method":"tools/call","params":{"name":"click","arguments":{"app":"Mail","element":"2"}}})"),
        QByteArray(R"({"id":9,"jsonrpc":"2.0","result":{"content":[{"text":"Done.","type":"text"}],"isError":false}})"));
    ASSERT_EQ(fixture.forwarded.size(), 1);
    // Forwarded unchanged: the relay decodes the call again.
    EXPECT_EQ(fixture.forwarded[0],
        (Forwarded { QStringLiteral("click"), { { QStringLiteral("app"), "Mail" }, { QStringLiteral("element"), "2" } } }));

    fixture.reply = { QStringLiteral("Mail \u2014 \"Inbox\""), QStringLiteral("/9j/4AAQ"), true };
    EXPECT_EQ(handle(server, R"({"id":10,"method":"tools/call","params":{"name":"list_apps"}})"),
        QByteArray(R"({"id":10,"jsonrpc":"2.0","result":{"content":[{"text":"Mail \u2014 \"Inbox\"","type":"text"},)"
                   R"({"data":"/9j/4AAQ","mimeType":"image/jpeg","type":"image"}],"isError":true}})")
            .replace("\\u2014", "\xE2\x80\x94"));
}

TEST(ComputerMCPServerTest, ListsTheToolsetsDefinitionsInOrder)
{
    Fixture fixture;
    const auto server = fixture.server();
    const auto reply = handle(server, R"({"id":1,"method":"tools/list","params":{"cursor":"x"}})");
    ASSERT_TRUE(reply);
    const JSONValue message = JSONText::read(*reply);
    const JSONValue* result = message.member(u"result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->object()->size(), 1u) << "no nextCursor";
    JSONValue::Array expected;
    for (const auto& definition : ComputerTools::definitions())
        expected.push_back(definition.json());
    EXPECT_EQ(*result->member(u"tools"), JSONValue(expected));
}

TEST(ComputerMCPServerTest, ToolsetsChooseTheirToolsNamesAndWireNames)
{
    struct Case {
        QStringList arguments;
        MCPToolset::Kind kind;
        const char* serverName;
        const char* wireName;
        const char* usableCall;
    };
    const Case cases[] = {
        { {}, MCPToolset::Kind::Computer, "velkin-computer", "open_app", R"({"name":"open_app","arguments":{"app":"Mail"}})" },
        { { QStringLiteral("--verbose"), QStringLiteral("--APPS") }, MCPToolset::Kind::Computer, "velkin-computer", "open_app",
            R"({"name":"open_app","arguments":{"app":"Mail"}})" },
        { { QStringLiteral("--apps") }, MCPToolset::Kind::Apps, "velkin-apps", "apps.find_app_actions",
            R"({"name":"find_app_actions","arguments":{"query":"read email"}})" },
        { { QStringLiteral("--apps"), QStringLiteral("--routines") }, MCPToolset::Kind::Routines, "velkin-routines",
            "routines.list_routines", R"({"name":"list_routines"})" },
    };
    for (const auto& [arguments, kind, serverName, wireName, usableCall] : cases) {
        const MCPToolset toolset = MCPToolset::from(arguments);
        EXPECT_EQ(toolset.kind, kind);
        EXPECT_EQ(toolset.serverName(), QString::fromUtf8(serverName));

        Fixture fixture;
        const auto server = fixture.server(toolset);
        const auto reply = handle(server, QByteArray(R"({"id":1,"method":"tools/call","params":)") + usableCall + '}');
        ASSERT_TRUE(reply);
        EXPECT_TRUE(reply->contains(R"("isError":false)")) << reply->toStdString();
        ASSERT_EQ(fixture.forwarded.size(), 1);
        EXPECT_EQ(fixture.forwarded[0].wireName, QString::fromUtf8(wireName));
    }

    const MCPToolset apps { MCPToolset::Kind::Apps };
    EXPECT_EQ(apps.check(u"find_app_actions", {}), QStringLiteral("find_app_actions needs a query."));
    EXPECT_EQ(apps.check(u"click", {}), QStringLiteral("Unknown tool click."));
    const MCPToolset routines { MCPToolset::Kind::Routines };
    EXPECT_EQ(routines.check(u"create_routine", {}), QStringLiteral("create_routine needs a short title."));
}
