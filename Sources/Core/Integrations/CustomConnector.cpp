#include "Core/Integrations/CustomConnector.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

namespace {

CustomConnector::Kind kindFromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("connector kind"));
    const auto& members = fields.members();
    const bool isUrl = members.count(QStringLiteral("url")) > 0;
    const bool isCommand = members.count(QStringLiteral("command")) > 0;
    if (isUrl == isCommand)
        throw JSONError(QStringLiteral("A connector kind must be either \"url\" or \"command\"."));
    if (isUrl) {
        const JSONCodec::Fields url(fields.required(u"url"), QStringLiteral("connector address"));
        const QString text = url.string(u"_0");
        const QUrl address(text, QUrl::StrictMode);
        if (!address.isValid() || address.isRelative())
            url.fail(u"_0", "is not an absolute address");
        return CustomConnector::Url { address };
    }
    const JSONCodec::Fields command(fields.required(u"command"), QStringLiteral("connector command"));
    return CustomConnector::Command { command.string(u"line"), command.strings(u"environmentNames") };
}

JSONValue kindToJson(const CustomConnector::Kind& kind)
{
    if (const auto* url = std::get_if<CustomConnector::Url>(&kind)) {
        return JSONValue::object({
            { QStringLiteral("url"), JSONValue::object({ { QStringLiteral("_0"), url->url.toString(QUrl::FullyEncoded) } }) },
        });
    }
    const auto& command = std::get<CustomConnector::Command>(kind);
    return JSONValue::object({
        { QStringLiteral("command"),
          JSONValue::object({
              { QStringLiteral("line"), command.line },
              { QStringLiteral("environmentNames"), JSONCodec::strings(command.environmentNames) },
          }) },
    });
}

} // namespace

QString CustomConnector::detail() const
{
    if (const auto* command = std::get_if<Command>(&kind))
        return command->line;
    const QUrl& url = std::get<Url>(kind).url;
    QString result = url.host();
    if (url.port() >= 0)
        result += u':' + QString::number(url.port());
    const QString path = url.path();
    if (path != u"/")
        result += path;
    return result;
}

JSONValue CustomConnector::toJson() const
{
    return JSONValue::object({
        { QStringLiteral("id"), JSONCodec::uuid(id) },
        { QStringLiteral("name"), name },
        { QStringLiteral("slug"), slug },
        { QStringLiteral("kind"), kindToJson(kind) },
        { QStringLiteral("hasAPIKey"), hasAPIKey },
    });
}

CustomConnector CustomConnector::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("custom connector"));
    return {
        fields.uuid(u"id"),
        fields.string(u"name"),
        fields.string(u"slug"),
        kindFromJson(fields.required(u"kind")),
        fields.boolean(u"hasAPIKey"),
    };
}

} // namespace velkin
