#include "Core/Suggestions/ResearchFinding.h"

namespace velkin {

namespace {

std::optional<QString> nonEmptyString(const JSONValue& object, QStringView key)
{
    const JSONValue* member = object.member(key);
    auto text = member ? member->string() : std::nullopt;
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QUrl> httpsURL(const JSONValue& object)
{
    const JSONValue* member = object.member(u"url");
    const auto text = member ? member->string() : std::nullopt;
    if (!text)
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    // QUrl keeps schemes in lower case, whatever the text wrote.
    if (!url.isValid() || url.scheme() != u"https")
        return std::nullopt;
    return url;
}

} // namespace

JSONValue ResearchFinding::toJson() const
{
    JSONValue::Object members {
        { QStringLiteral("app"), app },
        { QStringLiteral("title"), title },
        { QStringLiteral("detail"), detail },
    };
    if (url)
        members.emplace(QStringLiteral("url"), url->toString(QUrl::FullyEncoded));
    return members;
}

std::optional<ResearchFinding> ResearchFinding::fromJson(const JSONValue& json)
{
    auto app = nonEmptyString(json, u"app");
    auto title = nonEmptyString(json, u"title");
    auto detail = nonEmptyString(json, u"detail");
    if (!app || !title || !detail)
        return std::nullopt;
    return ResearchFinding { std::move(*app), std::move(*title), std::move(*detail), httpsURL(json) };
}

} // namespace velkin
