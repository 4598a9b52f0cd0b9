#include "Core/Integrations/ObsidianTools.h"

#include "Core/JSON/JSONText.h"
#include "TestSupport/Utf8.h"

#include <gtest/gtest.h>

using velkin::AppActionDetail;
using velkin::JSONValue;
namespace JSONText = velkin::JSONText;
namespace ObsidianTools = velkin::ObsidianTools;
using Replacement = ObsidianTools::Replacement;

TEST(ObsidianToolsTest, ToolsAndTheirSchemas)
{
    const auto& tools = ObsidianTools::all();
    ASSERT_EQ(tools.size(), 6);
    QStringList actions;
    for (const auto& tool : tools) {
        actions.append(tool.action);
        // Every schema is one compact JSON object, exactly as written.
        EXPECT_EQ(QString::fromUtf8(JSONText::write(JSONText::read(tool.inputs.toUtf8()))).size(), tool.inputs.size());
    }
    EXPECT_EQ(actions, (QStringList { QStringLiteral("OBSIDIAN_SEARCH_NOTES"), QStringLiteral("OBSIDIAN_READ_NOTE"),
                                      QStringLiteral("OBSIDIAN_LIST_NOTES"), QStringLiteral("OBSIDIAN_CREATE_NOTE"),
                                      QStringLiteral("OBSIDIAN_APPEND_TO_NOTE"), QStringLiteral("OBSIDIAN_REPLACE_IN_NOTE") }));
    EXPECT_TRUE(tools[2].readOnly);
    EXPECT_FALSE(tools[3].readOnly);
    EXPECT_EQ(tools[5].title, u"Replace in Note");
    EXPECT_EQ(tools[0].inputs,
              u"{\"type\":\"object\",\"properties\":{\"query\":{\"type\":\"string\"},\"limit\":{\"type\":\"integer\",\"maximum\":20}},\"required\":[\"query\"]}");
}

TEST(ObsidianToolsTest, PathsAndLimits)
{
    EXPECT_EQ(ObsidianTools::notePath(u" /Projects/Plan "), QStringLiteral("Projects/Plan.md"));
    EXPECT_EQ(ObsidianTools::notePath(u"///"), std::nullopt);
    EXPECT_EQ(ObsidianTools::notePath(u" \n"), std::nullopt);
    EXPECT_EQ(ObsidianTools::notePath(u"Notes.MD"), QStringLiteral("Notes.MD"));
    EXPECT_EQ(ObsidianTools::notePath(u"../x"), QStringLiteral("../x.md"));
    EXPECT_EQ(ObsidianTools::folderPath(QStringLiteral("/Projects/")), u"Projects");
    EXPECT_EQ(ObsidianTools::folderPath(std::nullopt), u"");
    EXPECT_EQ(ObsidianTools::folderPath(QStringLiteral(" //a/b// ")), u"a/b");

    const std::pair<JSONValue, qsizetype> limits[] = {
        { 0, 1 }, { -5, 1 }, { 50, 20 }, { 7, 7 }, { 6.5, 7 }, { "12", 12 }, { "ten", 10 }, { 1e300, 10 }, { JSONValue(), 10 },
    };
    for (const auto& [value, expected] : limits)
        EXPECT_EQ(ObsidianTools::searchLimit(&value), expected);
    EXPECT_EQ(ObsidianTools::searchLimit(nullptr), 10);
}

TEST(ObsidianToolsTest, Snippets)
{
    const QString tail(194, u'x');
    EXPECT_EQ(ObsidianTools::snippet(QStringLiteral("  short line\t"), u"line"), u"short line");
    // The query at the start: the first 160 characters and a closing ellipsis.
    EXPECT_EQ(ObsidianTools::snippet(QStringLiteral("needle") + tail, u"NEEDLE"),
              (QStringLiteral("needle") + tail).left(160) + utf8("…"));
    // At the very end: the last 160 characters with an opening ellipsis.
    EXPECT_EQ(ObsidianTools::snippet(tail + QStringLiteral("needle"), u"needle"),
              utf8("…") + (tail + QStringLiteral("needle")).right(160));
    // In the middle: centred, with both ellipses.
    const QString middle = QString(100, u'a') + QStringLiteral("needle") + QString(100, u'b');
    EXPECT_EQ(ObsidianTools::snippet(middle, u"needle"), utf8("…") + middle.mid(23, 160) + utf8("…"));
    // Not found: the start.
    EXPECT_EQ(ObsidianTools::snippet(QString(200, u'z'), u"q"), QString(160, u'z') + utf8("…"));

    const QString text = QStringLiteral("one match\n\ntwo Match\r\nthree match\u2028four match");
    EXPECT_EQ(ObsidianTools::matchingLines(text, u"match"),
              (QStringList { QStringLiteral("one match"), QStringLiteral("two Match") }));
    EXPECT_TRUE(ObsidianTools::matchingLines(u"nothing here", u"match").isEmpty());
}

TEST(ObsidianToolsTest, RankingAndReplies)
{
    const QList<ObsidianTools::Note> notes {
        { QStringLiteral("a.md"), QStringLiteral("a plan for today") },
        { QStringLiteral("Projects/Plan.md"), QStringLiteral("nothing") },
        { QStringLiteral("b.md"), std::nullopt },
        { QStringLiteral("c.md"), QStringLiteral("plan\nplan two\nplan three") },
        { QStringLiteral("plans/x.plan.md"), QStringLiteral("") },
    };
    const auto hits = ObsidianTools::rank(u"plan", notes, 10);
    ASSERT_EQ(hits.size(), 4);
    EXPECT_EQ(hits[0], (ObsidianTools::SearchHit { QStringLiteral("Projects/Plan.md"), {} }));
    EXPECT_EQ(hits[1].path, u"plans/x.plan.md");
    EXPECT_EQ(hits[2], (ObsidianTools::SearchHit { QStringLiteral("a.md"), { QStringLiteral("a plan for today") } }));
    EXPECT_EQ(hits[3], (ObsidianTools::SearchHit { QStringLiteral("c.md"), { QStringLiteral("plan"), QStringLiteral("plan two") } }));
    EXPECT_EQ(ObsidianTools::rank(u"plan", notes, 1).size(), 1);

    EXPECT_EQ(ObsidianTools::searchText(hits.mid(2), QStringLiteral("plan")),
              u"a.md\n  a plan for today\n\nc.md\n  plan\n  plan two");
    EXPECT_EQ(ObsidianTools::searchText({}, QStringLiteral("zebra")), utf8("No notes match “zebra”."));

    EXPECT_EQ(ObsidianTools::listText({}), u"The folder is empty.");
    EXPECT_EQ(ObsidianTools::listText({ QStringLiteral("b.md"), QStringLiteral("note 10.md"), QStringLiteral("A/"),
                                        QStringLiteral("note 9.md") }),
              u"A/\nb.md\nnote 9.md\nnote 10.md");
    QStringList many;
    for (int i = 0; i < 203; ++i)
        many.append(QStringLiteral("n%1.md").arg(i, 3, 10, QLatin1Char('0')));
    const QStringList lines = ObsidianTools::listText(many).split(u'\n');
    ASSERT_EQ(lines.size(), 201);
    EXPECT_EQ(lines[199], u"n199.md");
    EXPECT_EQ(lines[200], utf8("…and 3 more."));
}

TEST(ObsidianToolsTest, EditRules)
{
    const QString add = QStringLiteral("new");
    EXPECT_EQ(ObsidianTools::appended(add, QStringLiteral("a")), u"a\nnew");
    EXPECT_EQ(ObsidianTools::appended(add, QStringLiteral("a\n")), u"a\nnew");
    EXPECT_EQ(ObsidianTools::appended(add, QStringLiteral("a\u2029")), u"a\u2029new");
    EXPECT_EQ(ObsidianTools::appended(add, QString()), u"new");

    const QString note = QStringLiteral("one two two Two");
    EXPECT_EQ(ObsidianTools::replacing(QStringLiteral("one"), QStringLiteral("1"), note), (Replacement { Replacement::Replaced { QStringLiteral("1 two two Two") } }));
    EXPECT_EQ(ObsidianTools::replacing(QStringLiteral("two"), QStringLiteral("2"), note), (Replacement { Replacement::Repeated { 2 } }));
    EXPECT_EQ(ObsidianTools::replacing(QStringLiteral("three"), QStringLiteral("3"), note), (Replacement { Replacement::Missing {} }));
    EXPECT_EQ(ObsidianTools::repeated(3), u"That text appears 3 times.");
}

TEST(ObsidianToolsTest, ApprovalRows)
{
    const auto rows = [](const char* json) { return ObsidianTools::approvalDetails(*JSONText::read(QByteArray(json)).object()); };
    EXPECT_EQ(rows(R"({"path": "Plan", "find": "a\n b", "replace": "c", "content": "ignored"})"),
              (QList<AppActionDetail> { { QStringLiteral("Note"), QStringLiteral("Plan.md") }, { QStringLiteral("Find"), QStringLiteral("a b") },
                                        { QStringLiteral("Replace"), QStringLiteral("c") } }));
    EXPECT_EQ(rows(R"({"path": "/Inbox/Today", "content": "line one\nline two"})"),
              (QList<AppActionDetail> { { QStringLiteral("Note"), QStringLiteral("Inbox/Today.md") },
                                        { QStringLiteral("Content"), QStringLiteral("line one line two") } }));
    EXPECT_EQ(rows(R"({"path": 3, "find": 1, "replace": null})"), QList<AppActionDetail> {});

    const QString longContent = QString(50, u'a') + u'\n' + QString(50, u'b');
    const auto clipped = ObsidianTools::approvalDetails({ { QStringLiteral("content"), longContent } });
    ASSERT_EQ(clipped.size(), 1);
    EXPECT_EQ(clipped[0].value, QString(50, u'a') + u' ' + QString(28, u'b') + utf8("…"));
}
