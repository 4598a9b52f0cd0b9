#include "Core/Suggestions/SuggestionSource.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

JSONValue SuggestionSource::toJson() const
{
    JSONValue::Object members { { QStringLiteral("title"), title } };
    if (url)
        members.emplace(QStringLiteral("url"), url->toString(QUrl::FullyEncoded));
    if (app)
        members.emplace(QStringLiteral("app"), *app);
    if (detail)
        members.emplace(QStringLiteral("detail"), *detail);
    return members;
}

SuggestionSource SuggestionSource::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("suggestion source"));
    SuggestionSource source { .title = fields.string(u"title"),
        .app = fields.optionalString(u"app"),
        .detail = fields.optionalString(u"detail") };
    if (const auto text = fields.optionalString(u"url")) {
        const QUrl url(*text, QUrl::StrictMode);
        if (!url.isValid() || url.isRelative())
            fields.fail(u"url", "is not an absolute address");
        source.url = url;
    }
    return source;
}

} // namespace velkin
