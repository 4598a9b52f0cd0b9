#include "Core/Computer/ComputerCall.h"
#include "Core/JSON/JSONText.h"
#include "TessaryComputer/FakeComputerRelay.h"
#include "TessaryComputer/VelkinComputerProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace velkin;

namespace {

// The SDK lives in a cache folder of the build, installed on first use.
const QString sdkFolder = QStringLiteral(VELKIN_MCP_SDK_FOLDER);

// Why the SDK cannot be had, or nothing once it is installed.
std::optional<QString> installSDK()
{
    if (QFile::exists(sdkFolder + QStringLiteral("/node_modules/@modelcontextprotocol/sdk/package.json")))
        return std::nullopt;
    if (QStandardPaths::findExecutable(QStringLiteral("npm")).isEmpty())
        return QStringLiteral("npm is not installed");
    QDir().mkpath(sdkFolder);
    QProcess npm;
    npm.setProcessChannelMode(QProcess::MergedChannels);
    npm.start(QStringLiteral("npm"),
        { QStringLiteral("install"), QStringLiteral("--prefix"), sdkFolder, QStringLiteral("--no-audit"),
            QStringLiteral("--no-fund"), QStringLiteral("--loglevel=error"), QStringLiteral("@modelcontextprotocol/sdk@^1") });
    if (!npm.waitForFinished(180'000)) {
        npm.kill();
        npm.waitForFinished();
        return QStringLiteral("npm install did not finish in 3 minutes (is the registry reachable?)");
    }
    if (npm.exitStatus() != QProcess::NormalExit || npm.exitCode() != 0)
        return QStringLiteral("npm install failed (is the registry reachable?): ") + QString::fromUtf8(npm.readAll()).trimmed();
    return std::nullopt;
}

} // namespace

TEST(MCPClientTest, TheSDKsClientListsTheNineToolsAndCallsOne)
{
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        GTEST_SKIP() << "node is not installed";
    if (const auto reason = installSDK())
        GTEST_SKIP() << "The MCP TypeScript SDK is unavailable: " << reason->toStdString();

    // ES modules resolve packages from the script's own folder.
    const QString script = sdkFolder + QStringLiteral("/mcp-client.mjs");
    QFile::remove(script);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELKIN_MCP_CLIENT_SCRIPT), script));

    FakeComputerRelay relay([](const std::optional<QByteArray>& request) -> std::optional<QByteArray> {
        const ComputerCall sent = ComputerCall::fromJson(JSONText::read(*request));
        if (sent.token != u"sdk-token" || sent.tool != u"click")
            return FakeComputerRelay::replyLine(QStringLiteral("Stopped."), std::nullopt, true);
        return FakeComputerRelay::replyLine(QStringLiteral("Clicked."), QStringLiteral("/9j/4AAQ"));
    });
    QProcess node;
    node.start(QStringLiteral("node"), { script, VelkinComputerProcess::program(), relay.path(), QStringLiteral("sdk-token") });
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
