#include "Core/Computer/ComputerCall.h"
#include "Core/JSON/JSONText.h"
#include "TessaryComputer/FakeComputerRelay.h"
#include "TessaryComputer/VelkinComputerProcess.h"
#include "TestSupport/TestPeers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

using namespace velkin;

TEST(MCPClientTest, TheSDKsClientListsTheNineToolsAndCallsOne)
{
    const TestPeers::Installation peers = TestPeers::find();
    if (peers.folder.isEmpty())
        GTEST_SKIP() << peers.reason.toStdString();

    // ES modules resolve packages from the script's own folder: a copy of
    // the client goes beside the peers' node_modules for this run.
    QTemporaryFile script(peers.folder + QStringLiteral("/mcp-client-XXXXXX.mjs"));
    QFile client(QStringLiteral(VELKIN_MCP_CLIENT_SCRIPT));
    ASSERT_TRUE(script.open() && client.open(QIODevice::ReadOnly));
    ASSERT_EQ(script.write(client.readAll()), client.size());
    script.close();

    FakeComputerRelay relay([](const std::optional<QByteArray>& request) -> std::optional<QByteArray> {
        const ComputerCall sent = ComputerCall::fromJson(JSONText::read(*request));
        if (sent.token != u"sdk-token" || sent.tool != u"click")
            return FakeComputerRelay::replyLine(QStringLiteral("Stopped."), std::nullopt, true);
        return FakeComputerRelay::replyLine(QStringLiteral("Clicked."), QStringLiteral("/9j/4AAQ"));
    });
    QProcess node;
    node.start(peers.node, { script.fileName(), VelkinComputerProcess::program(), relay.path(), QStringLiteral("sdk-token") });
    ASSERT_TRUE(node.waitForFinished(60'000)) << "the client did not finish";
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();

    const JSONValue seen = JSONText::read(node.readAllStandardOutput().trimmed());
    EXPECT_EQ(*seen.member(u"server"), JSONValue::object({ { QStringLiteral("name"), "velkin-computer" }, { QStringLiteral("version"), "1.0" } }));
    EXPECT_EQ(*seen.member(u"tools"),
        JSONValue::array({ "list_apps", "get_app_state", "click", "type_text", "set_value", "press_key", "scroll", "open_app",
            "open_url" }));
    EXPECT_EQ(*seen.member(u"clicked"),
        JSONValue::object({
            { QStringLiteral("content"),
                JSONValue::array({
                    JSONValue::object({ { QStringLiteral("type"), "text" }, { QStringLiteral("text"), "Clicked." } }),
                    JSONValue::object({ { QStringLiteral("type"), "image" }, { QStringLiteral("data"), "/9j/4AAQ" },
                        { QStringLiteral("mimeType"), "image/jpeg" } }),
                }) },
            { QStringLiteral("isError"), false },
        }));
    EXPECT_EQ(*seen.member(u"refused")->member(u"isError"), JSONValue(true));
    EXPECT_EQ(relay.connections(), 1);
}
