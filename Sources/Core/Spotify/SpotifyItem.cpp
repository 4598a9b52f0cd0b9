#include "Core/Spotify/SpotifyItem.h"

#include "Core/Spotify/SpotifyLinks.h"

namespace velkin {

const QRegularExpression& SpotifyItem::uriPattern()
{
    // Anchored on the whole text: a "$" alone would also accept a final
    // line feed.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("spotify:(track|album|artist|playlist):[A-Za-z0-9]{22}")));
    return pattern;
}

bool SpotifyItem::isValidURI(QStringView text)
{
    return uriPattern().match(text).hasMatch();
}

std::optional<SpotifyKind> SpotifyItem::kind() const
{
    if (!isValidURI(uri))
        return std::nullopt;
    return spotifyKindFromString(uri.section(u':', 1, 1));
}

std::optional<QString> SpotifyItem::id() const
{
    if (!isValidURI(uri))
        return std::nullopt;
    return uri.section(u':', 2, 2);
}

std::optional<QUrl> SpotifyItem::webURL() const
{
    if (!isValidURI(uri))
        return std::nullopt;
    return QUrl(SpotifyLinks::webPlayer.toString() + uri.section(u':', 1, 1) + u'/' + uri.section(u':', 2, 2));
}

} // namespace velkin
