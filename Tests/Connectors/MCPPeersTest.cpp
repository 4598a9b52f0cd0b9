// The client against real MCP servers from npm: over a local command (also
// one started through a launcher, so that it has grandchildren), over
// streamable HTTP, and behind OAuth.

#include "Connectors/ConnectorSignIn.h"
#include "Connectors/LoopbackListener.h"
#include "Connectors/MCPClient.h"
#include "Connectors/MCPError.h"
#include "HTTP/NetworkLoader.h"
#include "Connectors/StdioTransport.h"
#include "Connectors/StreamableHTTPTransport.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "FollowingBrowser.h"
#include "PeerServer.h"
#include "ProcessProbe.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/TestPeers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

QStringList toolNames(const std::vector<JSONValue>& tools)
{
    QStringList names;
    for (const auto& tool : tools)
        names.append(tool.member(u"name")->string().value_or(QString()));
    return names;
}

// The text of a tool result's first content item, and its error flag.
std::pair<QString, bool> textOf(const JSONValue& result)
{
    const JSONValue* content = result.member(u"content");
    const JSONValue* isError = result.member(u"isError");
    const QString text = content && content->array() && !content->array()->empty()
        ? content->array()->front().member(u"text")->string().value_or(QString())
        : QString();
    return { text, isError && isError->boolean().value_or(false) };
}

JSONValue::Object arguments(const char* json)
{
    return *JSONText::read(json).object();
}

// A tools/call that asks for progress, sent on the client's own transport.
JSONValue progressCall(qint64 id)
{
    return JSONText::read(QByteArray(R"({"jsonrpc":"2.0","id":)") + QByteArray::number(id)
        + R"(,"method":"tools/call","params":{"name":"trigger-long-running-operation",
            "arguments":{"duration":0.6,"steps":3},"_meta":{"progressToken":"progress-1"}}})");
}

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class MCPPeersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        m_npm = TestPeers::find();
        if (m_npm.folder.isEmpty())
            GTEST_SKIP() << m_npm.reason.toStdString();
    }

    void TearDown() override
    {
        // Nothing that a test started may outlive it.
        EXPECT_TRUE(runUntil([] { return ProcessProbe::liveChildren().isEmpty(); }, 10s));
    }

    QString everything() const { return TestPeers::file(m_npm, QStringLiteral("@modelcontextprotocol/server-everything/dist/index.js")); }

    // Node.js can take longer than the handshake's limit to start on a busy
    // machine: a ping, which a server answers at any time, waits for it.
    static void waitUntilAnswering(MCPTransport& transport)
    {
        runAsync(transport.request(JSONText::read(R"({"jsonrpc":"2.0","id":999,"method":"ping"})"), 999, 120s), 150s);
    }

    // The process group of the one command this test started.
    qint64 commandGroup() const
    {
        const auto children = ProcessProbe::liveChildren();
        return children.size() == 1 ? children.front() : 0;
    }

    TestPeers::Installation m_npm;
    SystemSleeper m_sleeper;
};

TEST_F(MCPPeersTest, EverythingServerOverALocalCommand)
{
    // Behind a pipe, the shell stays and the server runs below it.
    auto transport = std::make_shared<StdioTransport>(QStringLiteral("%1 %2 stdio | cat").arg(m_npm.node, everything()),
        QMap<QString, QString> {}, StdioTransport::loginShell(), StdioTransport::Dependencies { m_sleeper });
    waitUntilAnswering(*transport);
    MCPClient client(transport);

    const QStringList tools = toolNames(runAsync(client.listTools(), 60s));
    EXPECT_TRUE(tools.contains(QStringLiteral("echo"))) << tools.join(u' ').toStdString();
    EXPECT_TRUE(tools.contains(QStringLiteral("trigger-long-running-operation")));
    const qint64 group = commandGroup();
    ASSERT_GT(group, 0);
    EXPECT_EQ(ProcessProbe::liveGroupMembers(group).size(), 3) << "the shell, the server and cat";

    EXPECT_EQ(textOf(runAsync(client.callTool(QStringLiteral("echo"), arguments(R"({"message":"hi"})")), 30s)),
              std::pair(QStringLiteral("Echo: hi"), false));
    // A call the server refuses is its result, with the error flag set.
    const auto [refusal, isError] = textOf(runAsync(client.callTool(QStringLiteral("get-sum"), arguments(R"({"a":"x"})")), 30s));
    EXPECT_TRUE(isError);
    EXPECT_TRUE(refusal.contains(QStringLiteral("Input validation error"))) << refusal.toStdString();
    // Progress notifications come before the answer and are passed over.
    const JSONValue answer = runAsync(transport->request(progressCall(1000), 1000, 30s), 40s);
    EXPECT_TRUE(textOf(*answer.member(u"result")).first.startsWith(QStringLiteral("Long running operation completed")));

    runAsync(client.close(), 30s);
    EXPECT_TRUE(ProcessProbe::liveGroupMembers(group).isEmpty()) << "closing stops the shell and everything below it";
}

TEST_F(MCPPeersTest, AServerStartedThroughALauncherStopsWithIt)
{
    // As with npx: npm runs a shell that runs the server, two levels down,
    // on the first Node.js of the path.
    StdioTransport transport(QStringLiteral("PATH=%1:\"$PATH\" npm exec --offline --prefix %2 -- mcp-server-everything stdio")
                                 .arg(QFileInfo(m_npm.node).absolutePath(), m_npm.folder),
        {}, StdioTransport::loginShell(), { m_sleeper });
    // A limit of its own: the launcher is slow to start on a busy machine.
    const JSONValue answer = runAsync(transport.request(JSONText::read(R"({"jsonrpc":"2.0","id":1,"method":"initialize",
        "params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"Velkin","version":"1.0"}}})"), 1, 120s), 150s);
    EXPECT_TRUE(answer.member(u"result"));
    const qint64 group = commandGroup();
    ASSERT_GT(group, 0);
    EXPECT_GE(ProcessProbe::liveGroupMembers(group).size(), 3) << "npm, its shell and the server";

    runAsync(transport.close(), 30s);
    EXPECT_TRUE(ProcessProbe::liveGroupMembers(group).isEmpty()) << "closing stops the launcher and the server below it";
}

TEST_F(MCPPeersTest, FilesystemServerOnATemporaryFolder)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("hello.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello from the test\n");
    file.close();
    auto transport = std::make_shared<StdioTransport>(
        QStringLiteral("%1 %2 %3").arg(m_npm.node,
            TestPeers::file(m_npm, QStringLiteral("@modelcontextprotocol/server-filesystem/dist/index.js")), folder.path()),
        QMap<QString, QString> {}, QStringLiteral("/bin/sh"), StdioTransport::Dependencies { m_sleeper });
    waitUntilAnswering(*transport);
    MCPClient client(transport);

    const QStringList tools = toolNames(runAsync(client.listTools(), 60s));
    ASSERT_TRUE(tools.contains(QStringLiteral("list_directory"))) << tools.join(u' ').toStdString();
    ASSERT_TRUE(tools.contains(QStringLiteral("read_text_file")));
    const auto listing = textOf(runAsync(client.callTool(QStringLiteral("list_directory"),
        { { QStringLiteral("path"), folder.path() } }), 60s));
    EXPECT_TRUE(listing.first.contains(QStringLiteral("[FILE] hello.txt"))) << listing.first.toStdString();
    const auto contents = textOf(runAsync(client.callTool(QStringLiteral("read_text_file"),
        { { QStringLiteral("path"), file.fileName() } }), 60s));
    EXPECT_EQ(contents.first.trimmed(), QStringLiteral("hello from the test"));
    // Outside the folder the server refuses.
    const auto outside = textOf(runAsync(client.callTool(QStringLiteral("read_text_file"),
        { { QStringLiteral("path"), QDir::rootPath() + QStringLiteral("etc/hostname") } }), 60s));
    EXPECT_TRUE(outside.second) << outside.first.toStdString();

    runAsync(client.close(), 30s);
}

TEST_F(MCPPeersTest, EverythingServerOverStreamableHTTP)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PORT"), QStringLiteral("0"));
    PeerServer server(m_npm.node, everything(), { QStringLiteral("streamableHttp") }, environment);
    ASSERT_TRUE(server.isRunning()) << server.output().toStdString();

    NetworkLoader loader;
    auto transport = std::make_shared<StreamableHTTPTransport>(
        QUrl(QStringLiteral("http://127.0.0.1:%1/mcp").arg(server.ports().front())),
        StreamableHTTPTransport::Dependencies { loader, m_sleeper, {} });
    MCPClient client(transport);

    EXPECT_TRUE(toolNames(runAsync(client.listTools(), 60s)).contains(QStringLiteral("echo")));
    EXPECT_EQ(textOf(runAsync(client.callTool(QStringLiteral("echo"), arguments(R"({"message":"over http"})")), 60s)).first,
              QStringLiteral("Echo: over http"));
    // The answer comes in an event stream after the progress notifications.
    const JSONValue answer = runAsync(transport->request(progressCall(1000), 1000, 30s), 40s);
    EXPECT_TRUE(textOf(*answer.member(u"result")).first.startsWith(QStringLiteral("Long running operation completed")));

    // Closing ends the session; the next call opens a new one.
    runAsync(client.close(), 30s);
    EXPECT_TRUE(toolNames(runAsync(client.listTools(), 60s)).contains(QStringLiteral("echo")));
    runAsync(client.close(), 30s);
}

TEST_F(MCPPeersTest, SignsInToTheSDKsOAuthExampleServer)
{
    const int mcpPort = freePort();
    const int authPort = freePort();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MCP_PORT"), QString::number(mcpPort));
    environment.insert(QStringLiteral("MCP_AUTH_PORT"), QString::number(authPort));
    PeerServer server(m_npm.node,
        TestPeers::file(m_npm, QStringLiteral("@modelcontextprotocol/sdk/dist/esm/examples/server/simpleStreamableHttp.js")),
                      { QStringLiteral("--oauth") }, environment, 2);
    ASSERT_TRUE(server.isRunning()) << server.output().toStdString();
    const QUrl serverURL(QStringLiteral("http://localhost:%1/mcp").arg(mcpPort));

    NetworkLoader loader;
    std::optional<QString> token;
    const auto authorization = [&token]() -> QCoro::Task<std::optional<QString>> {
        const std::optional<QString> current = token;
        co_return current;
    };
    auto transport = std::make_shared<StreamableHTTPTransport>(serverURL,
        StreamableHTTPTransport::Dependencies { loader, m_sleeper, authorization });
    MCPClient client(transport);

    // Without a token the server refuses and names its metadata.
    std::optional<QUrl> resourceMetadata;
    try {
        runAsync(client.listTools(), 60s);
        FAIL() << "expected the server to ask for authorization";
    } catch (const MCPError& error) {
        ASSERT_TRUE(error.is<MCPError::Unauthorized>()) << error.message().toStdString();
        resourceMetadata = error.as<MCPError::Unauthorized>()->resourceMetadata;
    }
    ASSERT_TRUE(resourceMetadata);

    FollowingBrowser browser;
    SystemClock clock;
    ConnectorSignIn signIn({
        .oauth = MCPOAuth(loader),
        .makeListener = [this] { return std::make_unique<LoopbackListener>(LoopbackListener::Dependencies { m_sleeper }); },
        .browser = browser,
        .clock = clock,
    });
    const auto result = runAsync(signIn.run(serverURL, QStringLiteral("Demo"), resourceMetadata, std::nullopt), 30s);
    ASSERT_TRUE(std::holds_alternative<OAuthState>(result)) << std::get<OAuthError>(result).message().toStdString();
    const OAuthState& state = std::get<OAuthState>(result);
    ASSERT_TRUE(runUntil([&browser] { return browser.page().has_value(); }));
    EXPECT_TRUE(browser.page()->contains("You're signed in to Demo. You can close this tab."));
    EXPECT_EQ(state.client->authorizationEndpoint.port(), authPort);

    token = state.tokens->accessToken;
    EXPECT_TRUE(toolNames(runAsync(client.listTools(), 60s)).contains(QStringLiteral("greet")));
    EXPECT_TRUE(textOf(runAsync(client.callTool(QStringLiteral("greet"), arguments(R"({"name":"Velkin"})")), 60s))
                    .first.contains(QStringLiteral("Velkin")));
    runAsync(client.close(), 30s);
}

} // namespace
} // namespace velkin
