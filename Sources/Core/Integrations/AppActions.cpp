#include "Core/Integrations/AppActions.h"

#include "Core/Computer/ComputerTools.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/Text.h"

namespace velkin::AppActions {

namespace {

JSONValue property(const char* type, const QString& description)
{
    return JSONValue::object({
        { QStringLiteral("type"), type },
        { QStringLiteral("description"), description },
    });
}

QList<ComputerToolDefinition> makeDefinitions()
{
    return {
        {
            find.toString(),
            QStringLiteral("Find actions in the user's connected apps (Gmail, Notion, Slack, \u2026). "
                           "Call this before run_app_action."),
            ComputerTools::schema(
                {
                    { QStringLiteral("query"),
                      property("string", QStringLiteral("What to do, in a few words, like \"read unread email\".")) },
                    { QStringLiteral("app"),
                      property("string", QStringLiteral("An app's name or slug, to look only there.")) },
                },
                { QStringLiteral("query") }),
        },
        {
            run.toString(),
            QStringLiteral("Run one action found with find_app_actions. "
                           "Actions that send, post, create, change or delete ask the user first."),
            ComputerTools::schema(
                {
                    { QStringLiteral("action"),
                      property("string",
                               QStringLiteral("An action's name from find_app_actions, like GMAIL_FETCH_EMAILS.")) },
                    { QStringLiteral("arguments"),
                      property("object", QStringLiteral("Exactly the inputs find_app_actions listed for it.")) },
                    { QStringLiteral("account"),
                      property("string",
                               QStringLiteral("The account's label, when the app has several (find_app_actions "
                                              "lists them). Leave it out to read from all of them.")) },
                },
                { QStringLiteral("action"), QStringLiteral("arguments") }),
        },
    };
}

// A text argument counts only as a non-blank JSON string.
std::optional<QString> text(const JSONValue::Object& arguments, const QString& key)
{
    const auto found = arguments.find(key);
    if (found == arguments.end())
        return std::nullopt;
    const auto value = found->second.string();
    if (!value)
        return std::nullopt;
    auto trimmed = Text::trimmedWhitespaceAndNewlines(*value);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

ComputerToolError notAnObject()
{
    return { QStringLiteral("arguments must be an object.") };
}

std::variant<JSONValue::Object, ComputerToolError> actionArguments(const JSONValue::Object& arguments)
{
    const auto found = arguments.find(QStringLiteral("arguments"));
    if (found == arguments.end() || found->second.isNull())
        return JSONValue::Object {};
    const JSONValue& value = found->second;
    if (const auto* members = value.object())
        return *members;
    if (const auto encoded = value.string()) {
        try {
            const JSONValue parsed = JSONText::read(encoded->toUtf8());
            if (const auto* members = parsed.object())
                return *members;
        } catch (const JSONError&) {
        }
    }
    return notAnObject();
}

} // namespace

const QList<ComputerToolDefinition>& definitions()
{
    static const QList<ComputerToolDefinition> all = makeDefinitions();
    return all;
}

std::variant<Call, ComputerToolError> decode(QStringView tool, const JSONValue::Object& arguments)
{
    if (tool == find) {
        const auto query = text(arguments, QStringLiteral("query"));
        if (!query)
            return ComputerToolError { QStringLiteral("find_app_actions needs a query.") };
        return Call { FindCall { Text::prefixCharacters(*query, queryLimit), text(arguments, QStringLiteral("app")) } };
    }
    if (tool == run) {
        const auto action = text(arguments, QStringLiteral("action"));
        if (!action)
            return ComputerToolError { QStringLiteral("run_app_action needs an action from find_app_actions.") };
        auto account = text(arguments, QStringLiteral("account"));
        auto members = actionArguments(arguments);
        if (auto* error = std::get_if<ComputerToolError>(&members))
            return *error;
        return Call { RunCall { *action, std::get<JSONValue::Object>(std::move(members)), std::move(account) } };
    }
    return ComputerToolError { QStringLiteral("Unknown tool %1.").arg(tool) };
}

} // namespace velkin::AppActions
