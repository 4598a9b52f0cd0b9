#include "Connectors/OAuthAddresses.h"

#include <QHostAddress>

namespace velkin::OAuthAddresses {

namespace {

// A candidate that cannot be formed is skipped like a failed fetch.
void appendIfValid(QList<QUrl>& candidates, const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && !url.isRelative())
        candidates.append(url);
}

} // namespace

QString origin(const QUrl& url)
{
    QString scheme = url.scheme().toLower();
    if (scheme.isEmpty())
        scheme = QStringLiteral("https");
    QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.contains(u':'))
        host = u'[' + host + u']';
    QString text = scheme + QStringLiteral("://") + host;
    if (url.port() >= 0)
        text += u':' + QString::number(url.port());
    return text;
}

QString path(const QUrl& url)
{
    QString text = url.path(QUrl::FullyDecoded);
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

QString canonicalResource(const QUrl& url)
{
    QUrl canonical = url;
    canonical.setScheme(url.scheme().toLower());
    canonical.setHost(url.host(QUrl::FullyEncoded).toLower(), QUrl::TolerantMode);
    canonical.setQuery(QString());
    canonical.setFragment(QString());
    if (canonical.path() == u"/")
        canonical.setPath(QString());
    if (!canonical.isValid())
        return url.toString(QUrl::FullyEncoded);
    return canonical.toString(QUrl::FullyEncoded);
}

bool isTrusted(const QUrl& url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    const QString host = url.host().toLower();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

QList<QUrl> resourceMetadataCandidates(const QUrl& serverURL, const std::optional<QUrl>& resourceMetadata)
{
    QList<QUrl> candidates;
    if (resourceMetadata && isTrusted(*resourceMetadata))
        candidates.append(*resourceMetadata);
    const QString base = origin(serverURL) + QStringLiteral("/.well-known/oauth-protected-resource");
    const QString serverPath = path(serverURL);
    if (!serverPath.isEmpty())
        appendIfValid(candidates, base + serverPath);
    appendIfValid(candidates, base);
    return candidates;
}

QList<QUrl> authorizationServerCandidates(const QUrl& issuer)
{
    const QString base = origin(issuer);
    const QString issuerPath = path(issuer);
    QList<QUrl> candidates;
    if (!issuerPath.isEmpty()) {
        appendIfValid(candidates, base + QStringLiteral("/.well-known/oauth-authorization-server") + issuerPath);
        appendIfValid(candidates, base + QStringLiteral("/.well-known/openid-configuration") + issuerPath);
        appendIfValid(candidates, base + issuerPath + QStringLiteral("/.well-known/openid-configuration"));
    }
    appendIfValid(candidates, base + QStringLiteral("/.well-known/oauth-authorization-server"));
    appendIfValid(candidates, base + QStringLiteral("/.well-known/openid-configuration"));
    return candidates;
}

QUrl fallbackEndpoint(const QUrl& issuer, QStringView suffix)
{
    return QUrl(origin(issuer) + suffix.toString(), QUrl::StrictMode);
}

} // namespace velkin::OAuthAddresses
