#include "Core/Integrations/CustomConnector.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using velkin::CustomConnector;
using velkin::JSONError;
using velkin::JSONValue;
namespace JSONText = velkin::JSONText;

namespace {

const QUuid id = QUuid::fromString(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

CustomConnector address(const char* url)
{
    return { id, QStringLiteral("Notes"), QStringLiteral("mcp_notes"), CustomConnector::Url { QUrl(QString::fromUtf8(url)) }, true };
}

CustomConnector command(const char* line, QStringList names = {})
{
    return { id, QStringLiteral("Files"), QStringLiteral("mcp_files"),
             CustomConnector::Command { QString::fromUtf8(line), std::move(names) }, false };
}

} // namespace

TEST(CustomConnectorTest, DetailShowsTheCommandOrHostPortAndPath)
{
    const QString longLine = QStringLiteral("npx -y @scope/server --root /home/ann/a/very/long/folder --flag=") + QString(200, u'x');
    const std::pair<CustomConnector, QString> cases[] = {
        { command("npx -y @scope/server"), QStringLiteral("npx -y @scope/server") },
        { command(longLine.toUtf8().constData()), longLine },
        { address("https://example.com/"), QStringLiteral("example.com") },
        { address("https://example.com"), QStringLiteral("example.com") },
        { address("https://example.com:8443/mcp"), QStringLiteral("example.com:8443/mcp") },
        { address("http://127.0.0.1:3000/a/b?x=1"), QStringLiteral("127.0.0.1:3000/a/b") },
    };
    for (const auto& [connector, expected] : cases)
        EXPECT_EQ(connector.detail(), expected);
}

TEST(CustomConnectorTest, JsonFormRoundTrips)
{
    const auto urlJson = address("https://example.com/mcp?k=a%20b").toJson();
    EXPECT_EQ(QString::fromUtf8(JSONText::write(urlJson)),
              QStringLiteral(R"({"hasAPIKey":true,"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","kind":{"url":{"_0":"https://example.com/mcp?k=a%20b"}},"name":"Notes","slug":"mcp_notes"})"));
    EXPECT_EQ(CustomConnector::fromJson(urlJson), address("https://example.com/mcp?k=a%20b"));

    const auto commandJson = command("uvx server", { QStringLiteral("TOKEN"), QStringLiteral("ROOT") }).toJson();
    EXPECT_EQ(QString::fromUtf8(JSONText::write(commandJson)),
              QStringLiteral(R"({"hasAPIKey":false,"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","kind":{"command":{"environmentNames":["TOKEN","ROOT"],"line":"uvx server"}},"name":"Files","slug":"mcp_files"})"));
    EXPECT_EQ(CustomConnector::fromJson(commandJson), command("uvx server", { QStringLiteral("TOKEN"), QStringLiteral("ROOT") }));

    // Unknown members of "kind" do not count.
    const auto extra = JSONText::read(R"({"hasAPIKey":false,"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"Files","slug":"mcp_files",
        "kind":{"command":{"environmentNames":[],"line":"x"},"stdio":{}}})");
    EXPECT_EQ(CustomConnector::fromJson(extra), command("x"));
}

TEST(CustomConnectorTest, ReadingIsStrict)
{
    const char* bad[] = {
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"N","slug":"s","kind":{"url":{"_0":"https://a"}}})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"N","slug":"s","hasAPIKey":"no","kind":{"url":{"_0":"https://a"}}})",
        R"({"id":"nope","name":"N","slug":"s","hasAPIKey":false,"kind":{"url":{"_0":"https://a"}}})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","slug":"s","hasAPIKey":false,"kind":{"url":{"_0":"https://a"}}})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"N","slug":"s","hasAPIKey":false,"kind":{"url":{"_0":"https://a"},"command":{"line":"x","environmentNames":[]}}})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"N","slug":"s","hasAPIKey":false,"kind":{}})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"N","slug":"s","hasAPIKey":false,"kind":{"url":{}}})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"N","slug":"s","hasAPIKey":false,"kind":{"url":{"_0":"not a url/"}}})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"N","slug":"s","hasAPIKey":false,"kind":{"command":{"line":"x"}}})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"N","slug":"s","hasAPIKey":false,"kind":{"command":{"line":"x","environmentNames":[1]}}})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"N","slug":"s","hasAPIKey":false,"kind":"url"})",
        R"([])",
    };
    for (const char* json : bad)
        EXPECT_THROW(CustomConnector::fromJson(JSONText::read(QByteArray(json))), JSONError) << json;
}
