#include "Core/Integrations/LocalTool.h"
#include "Core/Integrations/LocalToolResult.h"
#include "Core/Integrations/LocalToolSearch.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using velkin::JSONValue;
using velkin::LocalTool;
namespace JSONText = velkin::JSONText;
namespace LocalToolResult = velkin::LocalToolResult;
namespace LocalToolSearch = velkin::LocalToolSearch;

namespace {

JSONValue json(const char* text)
{
    return JSONText::read(QByteArray(text));
}

std::optional<LocalTool> make(const char* description)
{
    return LocalTool::make(QStringLiteral("MCP_X_TOOL"), json(description));
}

LocalTool tool(const char* name, const char* title, const char* description)
{
    return { QString::fromUtf8(name).toUpper(), QString::fromUtf8(name), QString::fromUtf8(title),
             QString::fromUtf8(description), QStringLiteral("{}"), true };
}

} // namespace

TEST(LocalToolTest, MakesToolsFromUsableDescriptionsOnly)
{
    for (const char* bad : { R"({})", R"({"title": "x"})", R"({"name": ""})", R"({"name": 3})", R"([{"name": "a"}])",
                             R"("search")" }) {
        EXPECT_EQ(make(bad), std::nullopt) << bad;
    }

    const auto full = make(R"({"name": "search_issues", "description": "Finds issues.",
        "inputSchema": {"type": "object", "properties": {"q": {"type": "string", "pattern": "a/b"}}},
        "annotations": {"readOnlyHint": true, "title": "Ignored"}, "title": " Search  issues "})");
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, (LocalTool { QStringLiteral("MCP_X_TOOL"), QStringLiteral("search_issues"),
                                  QStringLiteral("Search  issues"), QStringLiteral("Finds issues."),
                                  QStringLiteral(R"({"properties":{"q":{"pattern":"a/b","type":"string"}},"type":"object"})"),
                                  true }));

    const auto bare = make(R"({"name": "getUserInfo", "description": 5, "annotations": {"readOnlyHint": "true"}})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->title, u"Get User Info");
    EXPECT_EQ(bare->description, u"");
    EXPECT_EQ(bare->inputs, u"{\"type\":\"object\"}");
    EXPECT_FALSE(bare->readOnly);

    EXPECT_EQ(make(R"({"name": "a_b", "title": "", "annotations": {"title": "Search"}})")->title, u"A B");
    EXPECT_EQ(make(R"({"name": "a_b", "annotations": {"title": "Search"}})")->title, u"Search");
    EXPECT_EQ(make(R"({"name": "a_b", "annotations": [1]})")->readOnly, false);
    EXPECT_EQ(make(R"({"name": "a", "inputSchema": null})")->inputs, u"null");
}

TEST(LocalToolTest, SearchWordsAndScores)
{
    EXPECT_EQ(LocalToolSearch::words(u"Find ISSUES"), (QStringList { QStringLiteral("find"), QStringLiteral("issues") }));
    EXPECT_TRUE(LocalToolSearch::words(u"a b").isEmpty());
    EXPECT_EQ(LocalToolSearch::words(QString::fromUtf8("été—café's x2 2")),
              (QStringList { QString::fromUtf8("été"), QString::fromUtf8("café"), QStringLiteral("x2") }));

    const auto issue = tool("list_issues", "List Issues", "Lists the issues of a repository.");
    EXPECT_EQ(LocalToolSearch::score(issue, { QStringLiteral("issues") }), 3);
    EXPECT_EQ(LocalToolSearch::score(issue, { QStringLiteral("repository") }), 1);
    EXPECT_EQ(LocalToolSearch::score(issue, { QStringLiteral("list"), QStringLiteral("list") }), 6);
    EXPECT_EQ(LocalToolSearch::score(issue, { QStringLiteral("pull") }), 0);
}

TEST(LocalToolTest, BestKeepsScoringToolsBestFirstAndTiesInOrder)
{
    const QList<LocalTool> tools {
        tool("create_issue", "Create Issue", "Opens an issue."),
        tool("list_pulls", "List Pulls", "Lists pull requests."),
        tool("list_issues", "List Issues", "Lists issues."),
        tool("get_issue", "Get Issue", "Reads one issue."),
    };
    const auto names = [](const QList<LocalTool>& found) {
        QStringList result;
        for (const auto& tool : found)
            result.append(tool.toolName);
        return result;
    };
    EXPECT_EQ(names(LocalToolSearch::best(tools, u"list issues", 8)),
              (QStringList { QStringLiteral("list_issues"), QStringLiteral("list_pulls") }));
    EXPECT_EQ(names(LocalToolSearch::best(tools, u"issue", 2)),
              (QStringList { QStringLiteral("create_issue"), QStringLiteral("list_issues") }));
    EXPECT_TRUE(LocalToolSearch::best(tools, u"a b", 8).isEmpty());
}

TEST(LocalToolTest, ResultTexts)
{
    using Reply = LocalToolResult::Reply;
    const std::pair<const char*, Reply> cases[] = {
        { R"({"content": [{"type": "text", "text": "A"}, {"type": "image", "data": "..."}]})",
          { true, QStringLiteral("A\n\n[image]") } },
        { R"({"isError": true, "content": [{"type": "text", "text": "bad"}]})", { false, QStringLiteral("bad") } },
        { R"({"isError": "true", "content": [{"type": "text", "text": 4}]})", { true, QString() } },
        { R"({"content": [{"type": "image"}], "structuredContent": {"b": 1, "a": "x/y"}})",
          { true, QStringLiteral(R"({"a":"x/y","b":1})") } },
        { R"({"content": [{"type": "image"}]})", { true, QStringLiteral("[image]") } },
        { R"({"content": [{}, 3, {"type": 1}, {"text": "t"}]})",
          { true, QStringLiteral("[content]\n\n[content]\n\n[content]\n\n[content]") } },
        { R"({"content": "text", "structuredContent": null})", { true, QStringLiteral("null") } },
        { R"({"content": [{"type": "text", "text": ""}], "structuredContent": 1})", { true, QString() } },
        { R"({})", { true, QString() } },
        { R"([1])", { true, QString() } },
    };
    for (const auto& [result, expected] : cases)
        EXPECT_EQ(LocalToolResult::text(json(result)), expected) << result;
}

TEST(LocalToolTest, ResultTextsAreClippedAtTwentyThousandCharacters)
{
    const auto textResult = [](const QString& text) {
        return JSONValue::object({ { QStringLiteral("content"),
                                     JSONValue::array({ JSONValue::object({ { QStringLiteral("type"), "text" },
                                                                            { QStringLiteral("text"), text } }) }) } });
    };
    const QString exact(20000, u'x');
    EXPECT_EQ(LocalToolResult::text(textResult(exact)).text, exact);
    EXPECT_EQ(LocalToolResult::text(textResult(exact + u'y')).text, exact + QString::fromUtf8("…(trimmed)"));
    // Characters, not UTF-16 units: an emoji counts once and is never split.
    QString emoji;
    for (int i = 0; i < 20001; ++i)
        emoji += QString::fromUtf8("😀");
    EXPECT_EQ(LocalToolResult::text(textResult(emoji)).text, emoji.left(40000) + QString::fromUtf8("…(trimmed)"));
}
