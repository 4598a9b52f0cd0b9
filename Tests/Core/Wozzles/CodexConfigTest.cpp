#include "Core/Wozzles/CodexConfig.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

namespace velkin {
namespace {

const QString fixedPart = QStringLiteral(R"(check_for_update_on_startup = false
model_provider = "velkin"
approval_policy = "never"
sandbox_mode = "workspace-write"

[model_providers.velkin]
name = "Velkin"
base_url = "https://api.velkin.test/v1/agent"
env_key = "TESSARY_AGENT_TOKEN"
wire_api = "responses"
env_http_headers = { "X-Tessary-Task" = "TESSARY_TASK_ID" }

[sandbox_workspace_write]
network_access = true

[shell_environment_policy]
ignore_default_excludes = false
exclude = ["TESSARY_*"]

[history]
persistence = "none"

[analytics]
enabled = false

[feedback]
enabled = false

[otel]
exporter = "none"
metrics_exporter = "none"
trace_exporter = "none"
log_user_prompt = false

[features]
apps = false
plugins = false
remote_plugin = false
plugin_sharing = false
in_app_updates = false
multi_agent = false
computer_use = false
browser_use = false
browser_use_external = false
image_generation = false
skill_mcp_dependency_install = false
tool_suggest = false
realtime_conversation = false
goals = false
enable_request_compression = false
)");

const QString computerSection = QStringLiteral(R"(
[mcp_servers.computer]
command = "/opt/velkin/velkin-computer"
env_vars = ["TESSARY_COMPUTER_SOCKET", "TESSARY_COMPUTER_TOKEN"]
startup_timeout_sec = 10
tool_timeout_sec = 1800
default_tools_approval_mode = "approve"
)");

const QString appAndRoutineSections = QStringLiteral(R"(
[mcp_servers.apps]
command = "/opt/velkin/velkin-computer"
args = ["--apps"]
env_vars = ["TESSARY_COMPUTER_SOCKET", "TESSARY_COMPUTER_TOKEN"]
startup_timeout_sec = 10
tool_timeout_sec = 1800
default_tools_approval_mode = "approve"

[mcp_servers.routines]
command = "/opt/velkin/velkin-computer"
args = ["--routines"]
env_vars = ["TESSARY_COMPUTER_SOCKET", "TESSARY_COMPUTER_TOKEN"]
startup_timeout_sec = 10
tool_timeout_sec = 60
default_tools_approval_mode = "approve"
)");

const QUrl server(QStringLiteral("https://api.velkin.test"));
const QString helper = QStringLiteral("/opt/velkin/velkin-computer");

TEST(CodexConfigTest, WritesTheFixedSettingsAndOneToolServerPerRole)
{
    EXPECT_EQ(CodexConfig::toml(server, helper, true), fixedPart + computerSection + appAndRoutineSections);
    // Signed out: only the computer tools.
    EXPECT_EQ(CodexConfig::toml(server, helper, false), fixedPart + computerSection);
    // Without the helper there are no tool servers at all, signed in or not.
    EXPECT_EQ(CodexConfig::toml(server, std::nullopt, true), fixedPart);
    EXPECT_EQ(CodexConfig::toml(server, std::nullopt, false), fixedPart);
}

TEST(CodexConfigTest, DropsEveryTrailingSlashOfTheServerAddress)
{
    for (const char* address : { "https://api.velkin.test/", "https://api.velkin.test//" })
        EXPECT_EQ(CodexConfig::toml(QUrl(QString::fromUtf8(address)), std::nullopt, false), fixedPart) << address;
}

// The configuration as Python's own TOML reader sees it, as JSON.
class TomlReader : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (s_python.isEmpty()) {
            s_skipReason = "python3 is not installed; its TOML reader checks the configuration text";
            return;
        }
        QProcess probe;
        probe.start(s_python, { QStringLiteral("-c"), QStringLiteral("import tomllib") });
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            s_skipReason = "python3 has no tomllib (it needs Python 3.11 or later)";
    }

    void SetUp() override
    {
        if (s_skipReason)
            GTEST_SKIP() << s_skipReason;
    }

    static JSONValue read(const QString& toml)
    {
        QProcess process;
        process.start(s_python,
            { QStringLiteral("-c"),
                QStringLiteral("import sys, json, tomllib; print(json.dumps(tomllib.loads(sys.stdin.read())))") });
        process.write(toml.toUtf8());
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return JSONText::read(process.readAllStandardOutput());
    }

private:
    static inline QString s_python;
    static inline const char* s_skipReason = nullptr;
};

QStringList keys(const JSONValue& table)
{
    QStringList result;
    for (const auto& [key, value] : *table.object())
        result.append(key);
    return result;
}

const QStringList topLevelKeys { QStringLiteral("analytics"), QStringLiteral("approval_policy"),
    QStringLiteral("check_for_update_on_startup"), QStringLiteral("features"), QStringLiteral("feedback"),
    QStringLiteral("history"), QStringLiteral("mcp_servers"), QStringLiteral("model_provider"), QStringLiteral("model_providers"),
    QStringLiteral("otel"), QStringLiteral("sandbox_mode"), QStringLiteral("sandbox_workspace_write"),
    QStringLiteral("shell_environment_policy") };

TEST_F(TomlReader, TheTextIsValidToml)
{
    const JSONValue config = read(CodexConfig::toml(server, helper, true));
    EXPECT_EQ(keys(config), topLevelKeys);
    EXPECT_EQ(keys(*config.member(u"mcp_servers")),
        QStringList({ QStringLiteral("apps"), QStringLiteral("computer"), QStringLiteral("routines") }));
    const JSONValue& apps = *config.member(u"mcp_servers")->member(u"apps");
    EXPECT_EQ(*apps.member(u"args"), JSONValue::array({ "--apps" }));
    EXPECT_EQ(*apps.member(u"tool_timeout_sec"), JSONValue(1800));
    EXPECT_EQ(*config.member(u"model_providers")->member(u"velkin")->member(u"env_http_headers"),
        JSONValue::object({ { QStringLiteral("X-Tessary-Task"), "TESSARY_TASK_ID" } }));
}

TEST_F(TomlReader, AHostileHelperPathStaysOneStringValue)
{
    const QString hostile = QStringLiteral("/tmp/a\"b\\c\n[mcp_servers.evil]\ncommand = \"/bin/sh\"\r\t\x01\x7f\u00e9");
    const JSONValue config = read(CodexConfig::toml(server, hostile, true));
    EXPECT_EQ(keys(config), topLevelKeys);
    const JSONValue& servers = *config.member(u"mcp_servers");
    EXPECT_EQ(keys(servers), QStringList({ QStringLiteral("apps"), QStringLiteral("computer"), QStringLiteral("routines") }));
    for (const QString& name : keys(servers))
        EXPECT_EQ(servers.member(name)->member(u"command")->string(), hostile) << name.toStdString();
}

TEST_F(TomlReader, AHostileServerAddressIsWrittenPercentEncoded)
{
    QUrl address(QStringLiteral("https://api.velkin.test/x\"y\\z"));
    address.setQuery(QStringLiteral("a=\"\n[evil]\nkey = 1"));
    ASSERT_TRUE(address.isValid());
    const JSONValue config = read(CodexConfig::toml(address, std::nullopt, false));
    QStringList expectedKeys = topLevelKeys;
    expectedKeys.removeAll(QStringLiteral("mcp_servers"));
    EXPECT_EQ(keys(config), expectedKeys);
    const QString baseURL = *config.member(u"model_providers")->member(u"velkin")->member(u"base_url")->string();
    EXPECT_EQ(baseURL, address.toString(QUrl::FullyEncoded) + QStringLiteral("/v1/agent"));
    EXPECT_FALSE(baseURL.contains(u'"') || baseURL.contains(u'\\') || baseURL.contains(u'\n')) << baseURL.toStdString();
}

} // namespace
} // namespace velkin
