#include "Core/Integrations/LocalToolNaming.h"

#include "TestSupport/Utf8.h"

#include <QSet>

#include <gtest/gtest.h>

namespace LocalToolNaming = velkin::LocalToolNaming;
using velkin::LocalTool;
using velkin::LocalToolkitEntry;

TEST(LocalToolNamingTest, PlainKeepsLettersAndDigitsWithSingleUnderscores)
{
    const std::pair<const char*, const char*> cases[] = {
        { "My GitHub!", "my_github" },
        { "  --Notes 2 Go--  ", "notes_2_go" },
        { "Café Crème", "caf_cr_me" },
        { "!!!", "" },
        { "日本語", "" },
        { "a__b", "a_b" },
        { "ABC", "abc" },
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(LocalToolNaming::plain(utf8(name)), utf8(expected)) << name;
}

TEST(LocalToolNamingTest, SlugsAreCutPrefixedAndNumberedUntilFree)
{
    const auto my = QStringLiteral("mcp_my_github");
    EXPECT_EQ(LocalToolNaming::slug(u"My GitHub!", {}), my);
    EXPECT_EQ(LocalToolNaming::slug(u"My GitHub!", { my }), u"mcp_my_github_2");
    EXPECT_EQ(LocalToolNaming::slug(u"My GitHub!", { my, QStringLiteral("mcp_my_github_2") }), u"mcp_my_github_3");
    EXPECT_EQ(LocalToolNaming::slug(u"MY_GITHUB_2", { my }), u"mcp_my_github_2");
    EXPECT_EQ(LocalToolNaming::slug(u"?!", {}), u"mcp_server");
    EXPECT_EQ(LocalToolNaming::slug(utf8("日本語"), { QStringLiteral("mcp_server") }), u"mcp_server_2");
    EXPECT_EQ(LocalToolNaming::slug(u"abcdefghijklmnopqrstuvw xyz", {}), u"mcp_abcdefghijklmnopqrstuvw");
    EXPECT_EQ(LocalToolNaming::slug(u"abcdefghijklmnopqrstuvwxyz", {}), u"mcp_abcdefghijklmnopqrstuvwx");
}

TEST(LocalToolNamingTest, ActionsAreUniqueWithinOneToolkit)
{
    EXPECT_EQ(LocalToolNaming::actions(u"mcp_notes", { QStringLiteral("search"), QStringLiteral("Search!"),
                                                      QStringLiteral("??"), QStringLiteral("search_2"),
                                                      QStringLiteral("") }),
              (QStringList { QStringLiteral("MCP_NOTES_SEARCH"), QStringLiteral("MCP_NOTES_SEARCH_2"),
                             QStringLiteral("MCP_NOTES_TOOL"), QStringLiteral("MCP_NOTES_SEARCH_2_2"),
                             QStringLiteral("MCP_NOTES_TOOL_2") }));
    EXPECT_TRUE(LocalToolNaming::actions(u"mcp_notes", {}).isEmpty());
    // Names another connector holds are numbered past like earlier ones.
    EXPECT_EQ(LocalToolNaming::actions(u"mcp_github_issues", { QStringLiteral("list"), QStringLiteral("list") },
                                       { QStringLiteral("MCP_GITHUB_ISSUES_LIST"), QStringLiteral("MCP_GITHUB_ISSUES_LIST_3") }),
              (QStringList { QStringLiteral("MCP_GITHUB_ISSUES_LIST_2"), QStringLiteral("MCP_GITHUB_ISSUES_LIST_4") }));

    // A server may list thousands of tools that plain to one name.
    const QStringList same(10000, QStringLiteral("?"));
    const QStringList numbered = LocalToolNaming::actions(u"mcp_x", same);
    EXPECT_EQ(QSet<QString>(numbered.begin(), numbered.end()).size(), 10000);
    EXPECT_EQ(numbered.last(), QStringLiteral("MCP_X_TOOL_10000"));
}

// "GitHub" with issues_list and "GitHub Issues" with list would both say
// MCP_GITHUB_ISSUES_LIST: the toolkit given first keeps it.
TEST(LocalToolNamingTest, TheFirstOfSeveralToolkitsKeepsAnActionTheyWouldShare)
{
    const QString plain = QStringLiteral("MCP_GITHUB_ISSUES_LIST");
    EXPECT_EQ(LocalToolNaming::actions({ { QStringLiteral("mcp_github"), { QStringLiteral("issues_list") } },
                  { QStringLiteral("mcp_github_issues"), { QStringLiteral("list"), QStringLiteral("get") } } }),
        (QList<QStringList> { { plain }, { plain + QStringLiteral("_2"), QStringLiteral("MCP_GITHUB_ISSUES_GET") } }));

    const auto tool = [](const QString& action, const QString& name) {
        return LocalTool { .action = action, .toolName = name };
    };
    const LocalToolkitEntry github { QStringLiteral("mcp_github"), QStringLiteral("GitHub"), {},
        { tool(plain, QStringLiteral("issues_list")) } };
    const LocalToolkitEntry issues { QStringLiteral("mcp_github_issues"), QStringLiteral("GitHub Issues"), {},
        { tool(plain + QStringLiteral("_2"), QStringLiteral("list")), tool(QStringLiteral("MCP_GITHUB_ISSUES_GET"), QStringLiteral("get")),
            tool(plain + QStringLiteral("_3"), QStringLiteral("list")) } };
    EXPECT_EQ(LocalToolNaming::renamed(issues, { github, issues }),
        (QList<LocalToolNaming::Renamed> { { QStringLiteral("list"), plain + QStringLiteral("_2"), plain, QStringLiteral("GitHub") },
            { QStringLiteral("list"), plain + QStringLiteral("_3"), plain, QStringLiteral("GitHub") } }));
    EXPECT_TRUE(LocalToolNaming::renamed(github, { github, issues }).isEmpty());
}

TEST(LocalToolNamingTest, TitlesFromTheTitleOrTheName)
{
    struct Case {
        const char* name;
        std::optional<QString> title;
        const char* expected;
    };
    const Case cases[] = {
        { "search_issues", std::nullopt, "Search Issues" },
        { "getUserInfo", QStringLiteral(" \n "), "Get User Info" },
        { "JSONParser", std::nullopt, "JSONParser" },
        { "v2Name", std::nullopt, "V2 Name" },
        { "anything", QStringLiteral(" Find files "), "Find files" },
        { "read-file.v2", std::nullopt, "Read File V2" },
        { "__", std::nullopt, "" },
        { "straße_öffnen", std::nullopt, "Straße Öffnen" },
        { "ßig", std::nullopt, "SSig" },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(LocalToolNaming::title(utf8(testCase.name), testCase.title), utf8(testCase.expected)) << testCase.name;
}
