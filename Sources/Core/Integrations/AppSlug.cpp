#include "Core/Integrations/AppSlug.h"

#include "Core/Support/Text.h"

namespace velkin::AppSlug {

QString plain(QStringView text)
{
    QString result;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9'))
            result.append(c);
        else if (unit >= u'A' && unit <= u'Z')
            result.append(QChar(unit - u'A' + u'a'));
    }
    return result;
}

std::optional<QString> longestPrefix(QStringView upperAction, const QStringList& slugs)
{
    std::optional<QString> best;
    for (const auto& slug : slugs) {
        const QString prefix = slug.toUpper() + u'_';
        if (upperAction.startsWith(prefix) && (!best || slug.size() > best->size()))
            best = slug;
    }
    return best;
}

std::optional<QString> serverSlug(QStringView app, const QList<AppNames::ServerApp>& apps)
{
    const QString key = Text::trimmedWhitespaceAndNewlines(app).toLower();
    const QString plainKey = plain(key);
    for (const auto& known : apps) {
        if (known.slug == key || (!plainKey.isEmpty() && (plain(known.name) == plainKey || plain(known.slug) == plainKey)))
            return known.slug;
    }
    return std::nullopt;
}

} // namespace velkin::AppSlug
