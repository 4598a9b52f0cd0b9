#include "Core/Computer/ComputerTools.h"

#include "Core/Support/Text.h"

#include <QUrl>

#include <algorithm>

namespace velkin::ComputerTools {

namespace {

JSONValue property(const char* type, const char* description = nullptr)
{
    JSONValue::Object members { { QStringLiteral("type"), type } };
    if (description)
        members.emplace(QStringLiteral("description"), QString::fromUtf8(description));
    return members;
}

JSONValue enumProperty(std::initializer_list<JSONValue> words)
{
    return JSONValue::object({
        { QStringLiteral("type"), "string" },
        { QStringLiteral("enum"), JSONValue::array(words) },
    });
}

QList<ComputerToolDefinition> makeDefinitions()
{
    using Property = std::pair<QString, JSONValue>;
    const Property app { QStringLiteral("app"), property("string", "The app's name, like Mail, or its bundle id.") };
    const Property element { QStringLiteral("element"),
        property("integer", "An element's number from the latest get_app_state.") };
    const Property x { QStringLiteral("x"), property("integer", "Screenshot pixels from the left.") };
    const Property y { QStringLiteral("y"), property("integer", "Screenshot pixels from the top.") };
    const Property window { QStringLiteral("window"),
        property("string", "Part of a window's title, to read that window.") };
    const auto names = [](std::initializer_list<const char*> list) {
        QStringList result;
        for (const char* name : list)
            result.append(QString::fromUtf8(name));
        return result;
    };

    return {
        { QStringLiteral("list_apps"), QStringLiteral("List the apps running on the user's computer, frontmost first."),
            schema({}, {}) },
        { QStringLiteral("get_app_state"),
            QStringLiteral("Read an app's front window: a numbered list of its buttons, fields and text, and a "
                           "screenshot. Call it before acting on an app and after anything surprising."),
            schema({ app, window }, names({ "app" })) },
        { QStringLiteral("click"),
            QStringLiteral("Click an element by its number, or a point in the screenshot's pixels. It happens in the "
                           "background: the user's pointer doesn't move."),
            schema({ app, element, x, y, { QStringLiteral("clicks"), property("integer", "1, 2 or 3. Default 1.") },
                       { QStringLiteral("button"), enumProperty({ "left", "right" }) } },
                names({ "app" })) },
        { QStringLiteral("type_text"), QStringLiteral("Type text into the focused field, or into element first."),
            schema({ app, { QStringLiteral("text"), property("string") }, element }, names({ "app", "text" })) },
        { QStringLiteral("set_value"), QStringLiteral("Replace a field's whole contents."),
            schema({ app, element, { QStringLiteral("value"), property("string") } },
                names({ "app", "element", "value" })) },
        { QStringLiteral("press_key"), QStringLiteral("Press a key or shortcut, like return, ctrl+a or ctrl+shift+t."),
            schema({ app, { QStringLiteral("keys"), property("string") } }, names({ "app", "keys" })) },
        { QStringLiteral("scroll"), QStringLiteral("Scroll the window, or the element or point, by pages."),
            schema({ app, { QStringLiteral("direction"), enumProperty({ "up", "down", "left", "right" }) }, element, x,
                       y, { QStringLiteral("pages"), property("integer", "1 to 10. Default 1.") } },
                names({ "app", "direction" })) },
        { QStringLiteral("open_app"), QStringLiteral("Open an app in the background, without bringing it forward."),
            schema({ app }, names({ "app" })) },
        { QStringLiteral("open_url"),
            QStringLiteral("Open an http, https or mailto link in the background. A web page opens in a new window of "
                           "the user's browser, signed in as them, and that window stays this task's: later pages load "
                           "in it and later reads of that browser use it."),
            schema({ { QStringLiteral("url"), property("string") }, app }, names({ "url" })) },
    };
}

class Arguments {
public:
    explicit Arguments(const JSONValue::Object& members) : m_members(members) { }

    // A JSON string, trimmed of white space and line breaks; empty is absent.
    std::optional<QString> text(const char* key) const
    {
        const JSONValue* value = find(key);
        const auto string = value ? value->string() : std::nullopt;
        if (!string)
            return std::nullopt;
        QString trimmed = Text::trimmedWhitespaceAndNewlines(*string);
        if (trimmed.isEmpty())
            return std::nullopt;
        return trimmed;
    }

    // A JSON string taken exactly as sent.
    std::optional<QString> rawText(const char* key) const
    {
        const JSONValue* value = find(key);
        return value ? value->string() : std::nullopt;
    }

    std::optional<qint64> integer(const char* key) const
    {
        const JSONValue* value = find(key);
        return value ? value->toInt() : std::nullopt;
    }

    // An element wins over x and y; an unusable element falls through.
    std::optional<ClickTarget> target() const
    {
        if (const auto number = integer("element"))
            return ClickTarget { ClickTarget::Element { *number } };
        const auto x = integer("x");
        const auto y = integer("y");
        if (x && y)
            return ClickTarget { ClickTarget::Point { *x, *y } };
        return std::nullopt;
    }

private:
    const JSONValue* find(const char* key) const
    {
        const auto found = m_members.find(QString::fromLatin1(key));
        return found == m_members.end() ? nullptr : &found->second;
    }

    const JSONValue::Object& m_members;
};

ComputerToolError error(const QString& message)
{
    return { message };
}

int clamped(std::optional<qint64> count, qint64 highest)
{
    return int(std::clamp<qint64>(count.value_or(1), 1, highest));
}

using Result = std::variant<Call, ComputerToolError>;

template<typename Case>
Result action(Case value)
{
    return Call { ComputerAction { std::move(value) } };
}

} // namespace

const QList<ComputerToolDefinition>& definitions()
{
    static const QList<ComputerToolDefinition> tools = makeDefinitions();
    return tools;
}

const QStringList& names()
{
    static const QStringList toolNames = [] {
        QStringList result;
        for (const auto& tool : definitions())
            result.append(tool.name);
        return result;
    }();
    return toolNames;
}

JSONValue schema(JSONValue::Object properties, const QStringList& required)
{
    JSONValue::Array requiredNames;
    for (const QString& name : required)
        requiredNames.push_back(name);
    return JSONValue::object({
        { QStringLiteral("type"), "object" },
        { QStringLiteral("properties"), std::move(properties) },
        { QStringLiteral("required"), std::move(requiredNames) },
    });
}

std::variant<Call, ComputerToolError> decode(QStringView tool, const JSONValue::Object& members)
{
    const Arguments arguments(members);
    const auto app = arguments.text("app");
    const auto needsApp = [&] { return error(tool.toString() + QStringLiteral(" needs app.")); };

    if (tool == u"list_apps")
        return Call { ListApps {} };

    if (tool == u"get_app_state") {
        if (!app)
            return needsApp();
        return action(ComputerAction::Read { *app, arguments.text("window") });
    }

    if (tool == u"click") {
        if (!app)
            return needsApp();
        const auto target = arguments.target();
        if (!target)
            return error(QStringLiteral("click needs element, or x and y."));
        const QString word = arguments.text("button").value_or(QStringLiteral("left")).toLower();
        const auto button = mouseButtonFromString(word);
        if (!button)
            return error(QStringLiteral("button is left or right."));
        return action(ComputerAction::Click { *app, *target, clamped(arguments.integer("clicks"), 3), *button });
    }

    if (tool == u"type_text") {
        if (!app)
            return needsApp();
        const auto text = arguments.rawText("text");
        if (!text || text->isEmpty())
            return error(QStringLiteral("type_text needs text."));
        return action(ComputerAction::Type { *app, arguments.integer("element"), *text });
    }

    if (tool == u"set_value") {
        if (!app)
            return needsApp();
        const auto element = arguments.integer("element");
        const auto value = arguments.rawText("value");
        if (!element || !value)
            return error(QStringLiteral("set_value needs element and value."));
        return action(ComputerAction::SetValue { *app, *element, *value });
    }

    if (tool == u"press_key") {
        if (!app)
            return needsApp();
        const auto keys = arguments.text("keys");
        if (!keys)
            return error(QStringLiteral("press_key needs keys, like ctrl+return."));
        auto combo = KeyCombo::parse(*keys);
        if (!combo)
            return error(QStringLiteral("I don't know the keys \"") + *keys + QStringLiteral("\"."));
        return action(ComputerAction::Key { *app, std::move(*combo) });
    }

    if (tool == u"scroll") {
        if (!app)
            return needsApp();
        const auto word = arguments.text("direction");
        const auto direction = word ? scrollDirectionFromString(word->toLower()) : std::nullopt;
        if (!direction)
            return error(QStringLiteral("scroll needs direction: up, down, left or right."));
        return action(
            ComputerAction::Scroll { *app, arguments.target(), *direction, clamped(arguments.integer("pages"), 10) });
    }

    if (tool == u"open_app") {
        if (!app)
            return needsApp();
        return action(ComputerAction::OpenApp { *app });
    }

    if (tool == u"open_url") {
        const auto text = arguments.text("url");
        const QUrl url = text && !text->contains(u' ') ? QUrl(*text) : QUrl();
        if (!url.isValid() || url.scheme().isEmpty())
            return error(QStringLiteral("open_url needs a url."));
        return action(ComputerAction::OpenURL { url, app });
    }

    return error(QStringLiteral("There's no tool called ") + tool.toString() + u'.');
}

} // namespace velkin::ComputerTools
