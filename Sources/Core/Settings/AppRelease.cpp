#include "Core/Settings/AppRelease.h"

#include "Core/JSON/JSONText.h"

#include <cmath>

namespace velkin {

namespace {

std::optional<QString> text(const JSONValue::Object& object, const QString& key)
{
    const auto found = object.find(key);
    return found == object.end() ? std::nullopt : found->second.string();
}

std::optional<qint64> wholeNumber(const JSONValue::Object& object, const QString& key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    const std::optional<double> number = found->second.number();
    // 2^63 is the first double past the 64-bit range.
    if (!number || std::floor(*number) != *number || std::abs(*number) >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(*number);
}

std::optional<QUrl> webAddress(const JSONValue::Object& object, const QString& key)
{
    const std::optional<QString> raw = text(object, key);
    if (!raw)
        return std::nullopt;
    const QUrl url(*raw, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https"))
        return std::nullopt;
    return url;
}

} // namespace

std::optional<AppRelease> AppRelease::decode(QByteArrayView data)
{
    JSONValue document;
    try {
        document = JSONText::read(data);
    } catch (const JSONError&) {
        return std::nullopt;
    }
    const JSONValue::Object* top = document.object();
    if (!top)
        return std::nullopt;

    static const JSONValue::Object noLinks;
    const JSONValue* linksValue = document.member(u"links");
    const JSONValue::Object& links = linksValue && linksValue->object() ? *linksValue->object() : noLinks;

    return AppRelease {
        .latestVersion = text(*top, QStringLiteral("latestVersion")),
        .latestBuild = wholeNumber(*top, QStringLiteral("latestBuild")),
        .downloadURL = webAddress(*top, QStringLiteral("downloadURL")),
        .links = AppLinks {
            .whatsNew = webAddress(links, QStringLiteral("whatsNew")),
            .whatsApp = webAddress(links, QStringLiteral("whatsApp")),
            .reddit = webAddress(links, QStringLiteral("reddit")),
            .support = text(links, QStringLiteral("support")),
        },
    };
}

AppRelease::Answer AppRelease::answer(qint64 currentBuild) const
{
    if (!latestBuild || currentBuild >= *latestBuild)
        return Answer { Answer::UpToDate {} };
    return Answer { Answer::Available {
        .version = latestVersion.value_or(QString::number(*latestBuild)),
        .build = *latestBuild,
        .downloadURL = downloadURL,
    } };
}

} // namespace velkin
