#include "Core/ToolServer/ComputerMCPServer.h"

#include "Core/JSON/JSONText.h"

#include <exception>

namespace velkin {

namespace {

// Written by hand so that it can be sent when encoding itself fails.
constexpr char internalErrorLine[] =
    R"({"jsonrpc":"2.0","id":null,"error":{"code":-32603,"message":"Internal error"}})";

// Compact, members in ascending name order, slashes not escaped.
QByteArray encoded(const JSONValue& message)
{
    try {
        return JSONText::write(message);
    } catch (const JSONError&) {
        return QByteArray(internalErrorLine);
    }
}

QByteArray resultLine(const JSONValue& id, JSONValue result)
{
    return encoded(JSONValue::object({
        { QStringLiteral("jsonrpc"), "2.0" },
        { QStringLiteral("id"), id },
        { QStringLiteral("result"), std::move(result) },
    }));
}

QByteArray errorLine(const JSONValue& id, int code, const char* message)
{
    return encoded(JSONValue::object({
        { QStringLiteral("jsonrpc"), "2.0" },
        { QStringLiteral("id"), id },
        { QStringLiteral("error"),
            JSONValue::object({ { QStringLiteral("code"), code }, { QStringLiteral("message"), message } }) },
    }));
}

// The reply to a tools/call: a text item, then the image when there is one.
// Only the id, the text and the image vary, so only they go through the JSON
// writer, set in the frame that writing the whole reply as an object would
// give (members in ascending name order): building that object only to write
// it out took a sixth of all the work of a forwarded call.
QByteArray toolResultLine(const JSONValue& id, const ComputerReply& reply)
{
    try {
        const QByteArray text = JSONText::write(reply.text);
        const QByteArray image = reply.image ? JSONText::write(*reply.image) : QByteArray();
        QByteArray line;
        line.reserve(text.size() + image.size() + 160);
        line.append(R"({"id":)").append(JSONText::write(id));
        line.append(R"(,"jsonrpc":"2.0","result":{"content":[{"text":)").append(text).append(R"(,"type":"text"})");
        if (reply.image)
            line.append(R"(,{"data":)").append(image).append(R"(,"mimeType":"image/jpeg","type":"image"})");
        line.append(R"(],"isError":)").append(reply.isError ? "true" : "false").append("}}");
        return line;
    } catch (const JSONError&) {
        return QByteArray(internalErrorLine);
    }
}

const JSONValue::Object* objectMember(const JSONValue::Object& object, QStringView key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : found->second.object();
}

std::optional<QString> stringMember(const JSONValue::Object& object, QStringView key)
{
    const auto found = object.find(key);
    return found == object.end() ? std::nullopt : found->second.string();
}

} // namespace

ComputerMCPServer::ComputerMCPServer(MCPToolset toolset, Forward forward)
    : m_toolset(toolset), m_forward(std::move(forward))
{
}

const QStringList& ComputerMCPServer::supportedVersions()
{
    static const QStringList versions {
        QStringLiteral("2024-11-05"),
        QStringLiteral("2025-03-26"),
        QStringLiteral("2025-06-18"),
        QStringLiteral("2025-11-25"),
    };
    return versions;
}

QString ComputerMCPServer::defaultVersion()
{
    return QStringLiteral("2025-06-18");
}

QByteArray ComputerMCPServer::parseError()
{
    return errorLine(nullptr, -32700, "Parse error");
}

JSONValue ComputerMCPServer::initializeResult(const JSONValue::Object& params) const
{
    const auto asked = stringMember(params, u"protocolVersion");
    const QString version = asked && supportedVersions().contains(*asked) ? *asked : defaultVersion();
    return JSONValue::object({
        { QStringLiteral("protocolVersion"), version },
        { QStringLiteral("capabilities"), JSONValue::object({ { QStringLiteral("tools"), JSONValue::object({}) } }) },
        { QStringLiteral("serverInfo"),
            JSONValue::object({
                { QStringLiteral("name"), m_toolset.serverName() },
                { QStringLiteral("version"), "1.0" },
            }) },
    });
}

JSONValue ComputerMCPServer::toolsListResult() const
{
    JSONValue::Array tools;
    for (const auto& definition : m_toolset.definitions())
        tools.push_back(definition.json());
    return JSONValue::object({ { QStringLiteral("tools"), std::move(tools) } });
}

QCoro::Task<std::optional<QByteArray>> ComputerMCPServer::handle(QByteArray line) const
{
    JSONValue message;
    try {
        message = JSONText::read(line);
    } catch (const JSONError&) {
        co_return parseError();
    }
    const JSONValue::Object* request = message.object();
    if (!request)
        co_return parseError();

    // Notifications, and anything malformed like them, go unanswered.
    const auto method = stringMember(*request, u"method");
    const auto idMember = request->find(u"id");
    if (!method || idMember == request->end())
        co_return std::nullopt;
    const JSONValue id = idMember->second;
    static const JSONValue::Object none;
    const JSONValue::Object* paramsMember = objectMember(*request, u"params");
    const JSONValue::Object& params = paramsMember ? *paramsMember : none;

    if (*method == u"initialize")
        co_return resultLine(id, initializeResult(params));
    if (*method == u"ping")
        co_return resultLine(id, JSONValue::object({}));
    if (*method == u"tools/list")
        co_return resultLine(id, toolsListResult());
    if (*method != u"tools/call")
        co_return errorLine(id, -32601, "Method not found");

    const QString tool = stringMember(params, u"name").value_or(QString());
    const JSONValue::Object* argumentsMember = objectMember(params, u"arguments");
    JSONValue::Object arguments = argumentsMember ? *argumentsMember : JSONValue::Object {};

    if (const auto refusal = m_toolset.check(tool, arguments))
        co_return toolResultLine(id, ComputerReply::error(*refusal));

    std::optional<ComputerReply> reply;
    try {
        auto forwarded = m_forward(m_toolset.wireName(tool), std::move(arguments));
        // The forward runs at once until it waits for the answer, so the
        // call has gone by now: what the line was read into is let go
        // while the application answers, not before the reply is written
        // (nothing read from it is used after this).
        message = JSONValue();
        reply = co_await std::move(forwarded);
    } catch (const std::exception&) {
        // The forward function never fails; if it did, nothing was carried.
    }
    co_return toolResultLine(id, reply.value_or(ComputerReply::unreachable()));
}

} // namespace velkin
