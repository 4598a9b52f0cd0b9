#include "Core/Wozzles/CodexEventParser.h"

#include "Core/Computer/ComputerTools.h"
#include "Core/JSON/JSONText.h"
#include "Core/Integrations/AppActions.h"

namespace velkin::CodexEventParser {

namespace {

using Event = CodexEvent;

std::optional<QString> stringMember(const JSONValue& object, QStringView key)
{
    const JSONValue* value = object.member(key);
    return value ? value->string() : std::nullopt;
}

// A string stays, a number or boolean becomes its text ("1" and "0" for
// booleans), anything else is dropped.
CodexToolArguments arguments(const JSONValue& item)
{
    const JSONValue* raw = item.member(u"arguments");
    if (!raw)
        return {};
    JSONValue parsed;
    if (const auto text = raw->string()) {
        try {
            parsed = JSONText::read(text->toUtf8());
        } catch (const JSONError&) {
            return {};
        }
        raw = &parsed;
    }
    const JSONValue::Object* members = raw->object();
    if (!members)
        return {};
    CodexToolArguments result;
    for (const auto& [key, value] : *members) {
        if (const auto text = value.string())
            result.insert(key, *text);
        else if (const auto flag = value.boolean())
            result.insert(key, *flag ? QStringLiteral("1") : QStringLiteral("0"));
        else if (value.number())
            result.insert(key, QString::fromUtf8(JSONText::write(value)));
    }
    return result;
}

QList<CodexFileChange> changes(const JSONValue& item)
{
    const JSONValue* raw = item.member(u"changes");
    const JSONValue::Array* elements = raw ? raw->array() : nullptr;
    QList<CodexFileChange> result;
    if (!elements)
        return result;
    for (const JSONValue& element : *elements) {
        const auto path = stringMember(element, u"path");
        if (path)
            result.append({ *path, stringMember(element, u"kind").value_or(QStringLiteral("update")) });
    }
    return result;
}

Event item(const JSONValue& item, const QString& type, bool completed)
{
    if (completed) {
        if (type == u"agent_message") {
            const auto text = stringMember(item, u"text");
            return text ? Event { Event::AgentMessage { *text } } : Event { Event::Other {} };
        }
        if (type == u"file_change")
            return { Event::FileChanged { changes(item) } };
        if (type == u"web_search")
            return { Event::WebSearch { stringMember(item, u"query").value_or(QString()) } };
        if (type == u"mcp_tool_call") {
            const auto server = stringMember(item, u"server");
            if (server == ComputerTools::serverName || server == AppActions::serverName)
                return { Event::Other {} };
            return { Event::ToolCall { stringMember(item, u"tool").value_or(QStringLiteral("a tool")) } };
        }
        return { Event::Other {} };
    }
    if (type == u"command_execution") {
        const auto command = stringMember(item, u"command");
        return command ? Event { Event::CommandStarted { *command } } : Event { Event::Other {} };
    }
    if (type == u"mcp_tool_call") {
        const auto server = stringMember(item, u"server");
        const QString tool = stringMember(item, u"tool").value_or(QString());
        if (server == ComputerTools::serverName)
            return { Event::ComputerCall { tool, arguments(item) } };
        if (server == AppActions::serverName)
            return { Event::AppCall { tool, arguments(item) } };
    }
    return { Event::Other {} };
}

} // namespace

std::optional<CodexEvent> parse(QByteArrayView line)
{
    if (line.isEmpty() || line.size() > maximumLineBytes)
        return std::nullopt;
    JSONValue json;
    try {
        json = JSONText::read(line);
    } catch (const JSONError&) {
        return std::nullopt;
    }
    if (!json.object())
        return std::nullopt;
    const auto type = stringMember(json, u"type");
    if (!type)
        return std::nullopt;
    if (*type == u"thread.started") {
        const auto id = stringMember(json, u"thread_id");
        return id ? Event { Event::ThreadStarted { *id } } : Event { Event::Other {} };
    }
    if (*type == u"turn.started")
        return Event { Event::TurnStarted {} };
    if (*type == u"turn.completed")
        return Event { Event::TurnCompleted {} };
    if (*type == u"turn.failed") {
        const JSONValue* error = json.member(u"error");
        const auto message = error && error->object() ? stringMember(*error, u"message") : std::nullopt;
        return Event { Event::TurnFailed { message.value_or(QString()) } };
    }
    if (*type == u"item.started" || *type == u"item.completed") {
        const JSONValue* object = json.member(u"item");
        const auto itemType = object && object->object() ? stringMember(*object, u"type") : std::nullopt;
        if (!itemType)
            return Event { Event::Other {} };
        return item(*object, *itemType, *type == u"item.completed");
    }
    return Event { Event::Other {} };
}

} // namespace velkin::CodexEventParser
