#include "Core/AppGuides/SitePattern.h"

namespace velkin {

SitePattern::SitePattern(QStringView text)
{
    const QString lower = text.toString().toLower();
    const qsizetype slash = lower.indexOf(u'/');
    if (slash < 0) {
        host = lower;
        return;
    }
    host = lower.first(slash);
    QString rest = lower.sliced(slash);
    while (rest.endsWith(u'/'))
        rest.chop(1);
    if (!rest.isEmpty())
        path = rest;
}

QString SitePattern::text() const
{
    return host + path.value_or(QString());
}

bool SitePattern::matches(const QUrl& address) const
{
    const QString scheme = address.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return false;
    const QString addressHost = address.host(QUrl::FullyDecoded).toLower();
    if (addressHost.isEmpty())
        return false;

    if (host != u"*") {
        const QString domain = host.startsWith(u"*.") ? host.sliced(2) : host;
        if (addressHost != domain && !addressHost.endsWith(u'.' + domain))
            return false;
    }

    if (!path)
        return true;
    QString addressPath = address.path(QUrl::FullyDecoded).toLower();
    while (addressPath.endsWith(u'/'))
        addressPath.chop(1);
    return addressPath == *path || addressPath.startsWith(*path + u'/');
}

size_t qHash(const SitePattern& pattern, size_t seed)
{
    return qHashMulti(seed, pattern.host, pattern.path.value_or(QString()), pattern.path.has_value());
}

} // namespace velkin
