/*
 * Checks the short progress lines shown while an app tool runs, and the app slug found in an
 * action's name. The fixture's `line` passes a tool name and arguments to the code under test, and
 * `run` narrows that to `run_app_action` with one action. Both rely on a directory of custom
 * connectors that the fixture fills before each test.
 */
#include "Core/Integrations/AppActionProgress.h"

#include "TestSupport/FakeAppNames.h"

#include <gtest/gtest.h>

using velkin::AppDirectory;
using velkin::testing::FakeAppNames;
namespace AppActionProgress = velkin::AppActionProgress;

namespace {

struct AppActionProgressTest : ::testing::Test {
    AppActionProgressTest()
    {
        // `gmail_archive` begins with the slug of Gmail on purpose, so the tests can show that a
        // directory entry wins over the shorter slug.
        directory.replace({ { QStringLiteral("mcp_my_notes"), QStringLiteral("My Notes") },
                            { QStringLiteral("gmail_archive"), QStringLiteral("Mail Archive") } });
    }

    QString line(const char* tool, QMap<QString, QString> arguments = {})
    {
        return AppActionProgress::line(QString::fromUtf8(tool), arguments, names, directory);
    }

    QString run(const char* action)
    {
        return line("run_app_action", { { QStringLiteral("action"), QString::fromUtf8(action) } });
    }

    AppDirectory directory;
    // Must stay below `directory`, because members are initialised in the order of declaration and
    // this one is built from it.
    FakeAppNames names { directory };
};

} // namespace

TEST_F(AppActionProgressTest, RunLinesNameTheVerbAndTheApp)
{
    // The name is trimmed, matched without regard to case and split into app, verb and rest.
    // `GITHUB_CREATE_AN_ISSUE` gives GitHub, "Creating" and "an issue". Verbs that read, such as
    // fetch or query, become "Looking" and drop the rest, and with `ARCHIVE` the line falls back
    // to "Using". Runs of underscores count as one. A blank name gives "your apps", but `___` has
    // an empty app and leaves "Using " with its trailing space.
    const std::pair<const char*, const char*> cases[] = {
        { "GMAIL_SEND_EMAIL", "Sending email in Gmail" },
        { " gmail_fetch_emails\n", "Looking in Gmail" },
        { "notion_query_database", "Looking in Notion" },
        { "SLACK", "Using Slack" },
        { "SLACK_", "Using Slack" },
        { "SLACK_ARCHIVE_CHANNEL", "Using Slack" },
        { "GITHUB_CREATE_AN_ISSUE", "Creating an issue in GitHub" },
        { "GITHUB_DELETE", "Deleting in GitHub" },
        { "GITHUB__COMMENT__ON___PR", "Commenting on pr in GitHub" },
        // The longest known slug wins over a shorter one that also fits.
        { "GOOGLE_ANALYTICS_GET_REPORT", "Looking in Google Analytics" },
        { "GOOGLE_SEND_X", "Sending x in Google" },
        // The directory of custom connectors comes first.
        { "MCP_MY_NOTES_SEARCH", "Looking in My Notes" },
        { "GMAIL_ARCHIVE_ADD_LABEL", "Adding label in Mail Archive" },
        // An unknown app falls back to the first word.
        { "TRELLO_MOVE_CARD", "Moving card in trello" },
        { "", "Using your apps" },
        { "  ", "Using your apps" },
        { "___", "Using " },
    };
    for (const auto& [action, expected] : cases)
        EXPECT_EQ(run(action), QString::fromUtf8(expected)) << action;
}

TEST_F(AppActionProgressTest, FindAndOtherLines)
{
    EXPECT_EQ(line("find_app_actions"), u"Looking through your apps");
    // A blank app is treated like an absent one.
    EXPECT_EQ(line("find_app_actions", { { QStringLiteral("app"), QStringLiteral(" \n") } }), u"Looking through your apps");
    EXPECT_EQ(line("find_app_actions", { { QStringLiteral("app"), QStringLiteral("Google Calendar") } }),
              u"Looking through Google Calendar");
    EXPECT_EQ(line("find_app_actions", { { QStringLiteral("app"), QStringLiteral("my notes") } }),
              u"Looking through My Notes");
    EXPECT_EQ(line("run_app_action"), u"Using your apps");
    // The action argument counts only for `run_app_action`; with another tool it is ignored, even
    // when it names a known app.
    EXPECT_EQ(line("list_apps", { { QStringLiteral("action"), QStringLiteral("GMAIL_SEND_EMAIL") } }), u"Using your apps");
}

TEST_F(AppActionProgressTest, AppOfAction)
{
    // The result is a lower-case slug, not a title. A leading underscore is skipped, and a name
    // made only of underscores gives an empty slug.
    EXPECT_EQ(AppActionProgress::app(u"mcp_my_notes_search", names, directory), u"mcp_my_notes");
    EXPECT_EQ(AppActionProgress::app(u"google_analytics_run", names, directory), u"google_analytics");
    EXPECT_EQ(AppActionProgress::app(u"_ZOOM_CREATE_MEETING", names, directory), u"zoom");
    EXPECT_EQ(AppActionProgress::app(u"___", names, directory), u"");
}
