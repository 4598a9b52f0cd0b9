#include "Core/Wozzles/WozzleProfile.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

WozzleProfile WozzleProfile::fromIdentity(const WozzleIdentity& identity, QString folderPath)
{
    return {
        .name = identity.name,
        .job = identity.job,
        .intro = identity.intro,
        .suggestions = identity.suggestions,
        .look = identity.look,
        .folderPath = std::move(folderPath),
        .codexThreadID = std::nullopt,
        .memoryHash = std::nullopt,
        .rulesHash = std::nullopt,
        .routineSuggestion = identity.routine,
    };
}

QUrl WozzleProfile::folderURL() const
{
    QString path = folderPath;
    if (!path.endsWith(u'/'))
        path += u'/';
    return QUrl::fromLocalFile(path);
}

JSONValue WozzleProfile::toJson() const
{
    JSONValue::Object json {
        { QStringLiteral("name"), name },
        { QStringLiteral("job"), job },
        { QStringLiteral("intro"), JSONCodec::strings(intro) },
        { QStringLiteral("suggestions"), JSONCodec::strings(suggestions) },
        { QStringLiteral("look"), look.toJson() },
        { QStringLiteral("folderPath"), folderPath },
    };
    if (codexThreadID)
        json[QStringLiteral("codexThreadID")] = *codexThreadID;
    if (memoryHash)
        json[QStringLiteral("memoryHash")] = *memoryHash;
    if (rulesHash)
        json[QStringLiteral("rulesHash")] = *rulesHash;
    if (routineSuggestion)
        json[QStringLiteral("routineSuggestion")] = routineSuggestion->toJson();
    return json;
}

WozzleProfile WozzleProfile::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("agent profile"));
    std::optional<WozzleRoutineSuggestion> routineSuggestion;
    if (const JSONValue* suggestion = fields.optional(u"routineSuggestion"))
        routineSuggestion = WozzleRoutineSuggestion::fromJson(*suggestion);
    return {
        .name = fields.string(u"name"),
        .job = fields.string(u"job"),
        .intro = fields.strings(u"intro"),
        .suggestions = fields.strings(u"suggestions"),
        .look = WozzleLook::fromJson(fields.required(u"look")),
        .folderPath = fields.string(u"folderPath"),
        .codexThreadID = fields.optionalString(u"codexThreadID"),
        .memoryHash = fields.optionalString(u"memoryHash"),
        .rulesHash = fields.optionalString(u"rulesHash"),
        .routineSuggestion = std::move(routineSuggestion),
    };
}

} // namespace velkin
