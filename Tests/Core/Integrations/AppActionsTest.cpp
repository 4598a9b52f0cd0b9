/*
 * Checks the two tool definitions offered to the model and how `decode` turns a tool name and its
 * JSON arguments into a call or an error. Local helpers build both sides: `args` and `decode` make
 * the actual result, while `find`, `run` and `error` make the expected one. Errors are compared by
 * their full text, so changing a message means changing it here too.
 */
#include "Core/Integrations/AppActions.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using velkin::ComputerToolError;
using velkin::JSONValue;
namespace AppActions = velkin::AppActions;
namespace JSONText = velkin::JSONText;

namespace {

using Result = std::variant<AppActions::Call, ComputerToolError>;

JSONValue::Object args(const char* json)
{
    // The object is dereferenced unchecked, so `json` must hold a JSON object. Malformed arguments
    // are tested as strings inside such an object.
    return *JSONText::read(QByteArray(json)).object();
}

Result decode(const char* tool, const char* json)
{
    return AppActions::decode(QString::fromUtf8(tool), args(json));
}

Result error(const char* message)
{
    return ComputerToolError { QString::fromUtf8(message) };
}

AppActions::Call find(const char* query, std::optional<QString> app = std::nullopt)
{
    return AppActions::FindCall { QString::fromUtf8(query), std::move(app) };
}

AppActions::Call run(const char* action, const char* arguments = "{}", std::optional<QString> account = std::nullopt)
{
    return AppActions::RunCall { QString::fromUtf8(action), args(arguments), std::move(account) };
}

} // namespace

TEST(AppActionsTest, DefinitionsListBothToolsWithTheirSchemas)
{
    const auto& definitions = AppActions::definitions();
    // Stops the test on a wrong size, as the checks below index both entries.
    ASSERT_EQ(definitions.size(), 2);
    EXPECT_EQ(definitions[0].name, u"find_app_actions");
    EXPECT_EQ(definitions[0].description,
              QString::fromUtf8("Find actions in the user's connected apps (Gmail, Notion, Slack, …). "
                                "Call this before run_app_action."));
    EXPECT_EQ(definitions[1].name, u"run_app_action");

    // Schemas are compared as parsed values, so the spacing and line breaks of this text don't
    // matter.
    const auto findSchema = JSONText::read(R"({"type": "object", "required": ["query"], "properties": {
        "query": {"type": "string", "description": "What to do, in a few words, like \"read unread email\"."},
        "app": {"type": "string", "description": "An app's name or slug, to look only there."}}})");
    EXPECT_EQ(definitions[0].inputSchema, findSchema);

    // `account` is described but not required, which matches `decode` accepting a run call without
    // one.
    const auto runSchema = JSONText::read(R"({"type": "object", "required": ["action", "arguments"], "properties": {
        "action": {"type": "string", "description": "An action's name from find_app_actions, like GMAIL_FETCH_EMAILS."},
        "arguments": {"type": "object", "description": "Exactly the inputs find_app_actions listed for it."},
        "account": {"type": "string", "description": "The account's label, when the app has several (find_app_actions lists them). Leave it out to read from all of them."}}})");
    EXPECT_EQ(definitions[1].inputSchema, runSchema);
    EXPECT_EQ(definitions[1].description,
              u"Run one action found with find_app_actions. Actions that send, post, create, change or delete ask the user first.");
}

TEST(AppActionsTest, DecodesFindCalls)
{
    const auto noQuery = error("find_app_actions needs a query.");
    struct Case {
        const char* arguments;
        Result expected;
    };
    // The query is required: missing, blank or of the wrong type, it gives the same error. The app
    // is optional, so a blank one or a number is dropped and the search covers all apps instead of
    // failing.
    const Case cases[] = {
        { R"({"query": " read unread email\n"})", find("read unread email") },
        { R"({"query": "notes", "app": "  Notion "})", find("notes", QStringLiteral("Notion")) },
        { R"({"query": "notes", "app": " \t "})", find("notes") },
        { R"({"query": "notes", "app": 7})", find("notes") },
        { R"({})", noQuery },
        { R"({"query": 42})", noQuery },
        { R"({"query": ""})", noQuery },
        { R"({"query": "   "})", noQuery },
        { R"({"query": null})", noQuery },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(decode("find_app_actions", testCase.arguments), testCase.expected) << testCase.arguments;
}

TEST(AppActionsTest, CutsLongQueriesToTwoHundredCharacters)
{
    // Each "é" written as e + combining accent is one character of two units.
    QString decomposed;
    // Makes 250 characters in 500 UTF-16 units. The limit of 200 characters therefore keeps 400
    // units; cutting at 200 units would leave only 100 letters.
    for (int i = 0; i < 250; ++i)
        decomposed += QStringLiteral("e\u0301");
    // `AppActions::find` is the tool's name, not the local helper `find`.
    const auto decoded = AppActions::decode(AppActions::find, { { QStringLiteral("query"), decomposed } });
    // `call` refers into `decoded`, which has to be a named variable to outlive this line. If
    // decoding gave an error, `std::get` throws and the test fails.
    const auto& call = std::get<AppActions::FindCall>(std::get<AppActions::Call>(decoded));
    EXPECT_EQ(call.query, decomposed.left(400));
}

TEST(AppActionsTest, DecodesRunCalls)
{
    const auto notAnObject = error("arguments must be an object.");
    const auto noAction = error("run_app_action needs an action from find_app_actions.");
    struct Case {
        const char* arguments;
        Result expected;
    };
    // Arguments may be an object or a string holding the JSON text of one, so `"{\"to\":\"a\"}"`
    // decodes like the object itself. Null or missing arguments become an empty object, but an
    // array, number, boolean or text with anything after the object is refused. Action and account
    // are trimmed; a blank action is an error, a blank account just counts as none.
    const Case cases[] = {
        { R"({"action": " GMAIL_SEND_EMAIL "})", run("GMAIL_SEND_EMAIL") },
        { R"({"action": "A", "arguments": null})", run("A") },
        { R"({"action": "A", "arguments": {"to": "a", "n": [1]}})", run("A", R"({"to": "a", "n": [1]})") },
        { R"({"action": "A", "arguments": "{\"to\":\"a\"}"})", run("A", R"({"to": "a"})") },
        { R"({"action": "A", "account": " Work ", "arguments": {}})", run("A", "{}", QStringLiteral("Work")) },
        { R"({"action": "A", "account": "  "})", run("A") },
        { R"({"action": "A", "arguments": "[1]"})", notAnObject },
        { R"({"action": "A", "arguments": "not json"})", notAnObject },
        { R"({"action": "A", "arguments": "{\"a\": 1} trailing"})", notAnObject },
        { R"({"action": "A", "arguments": 5})", notAnObject },
        { R"({"action": "A", "arguments": [{"a": 1}]})", notAnObject },
        { R"({"action": "A", "arguments": true})", notAnObject },
        { R"({"arguments": {}})", noAction },
        { R"({"action": ["A"]})", noAction },
        { R"({"action": " \n "})", noAction },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(decode("run_app_action", testCase.arguments), testCase.expected) << testCase.arguments;
}

TEST(AppActionsTest, DeeplyNestedArgumentTextIsRefused)
{
    // The brackets balance, so only the depth is unusual. An array would be refused anyway; what
    // matters is that `decode` returns at all, since a parser recursing once per level without a
    // limit could exhaust the stack.
    const QString nested = QString(100000, u'[') + QString(100000, u']');
    const auto decoded = AppActions::decode(AppActions::run, { { QStringLiteral("action"), "A" }, { QStringLiteral("arguments"), nested } });
    EXPECT_EQ(decoded, error("arguments must be an object."));
}

TEST(AppActionsTest, UnknownToolsAreNamedExactly)
{
    // Names must match exactly, so a prefix or different capitals make a tool unknown, even with
    // valid arguments.
    EXPECT_EQ(decode("foo", "{}"), error("Unknown tool foo."));
    EXPECT_EQ(decode("apps.find_app_actions", R"({"query": "x"})"), error("Unknown tool apps.find_app_actions."));
    EXPECT_EQ(decode("Find_App_Actions", R"({"query": "x"})"), error("Unknown tool Find_App_Actions."));
    // The placeholder must come through as typed. A second `arg()` pass over the finished message
    // would replace it.
    EXPECT_EQ(decode("%1 tool", "{}"), error("Unknown tool %1 tool."));
}
