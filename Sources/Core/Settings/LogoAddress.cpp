/*
 * Accepts an address by its scheme and host alone: https with any host, http only for a loopback
 * host.
 */
#include "Core/Settings/LogoAddress.h"

namespace velkin {

namespace {

// localhost, 127.0.0.0/8 or ::1.
bool isLoopback(const QString& host)
{
    if (host == u"localhost" || host == u"::1")
        return true;
    const QStringList parts = host.split(u'.');
    // Requiring exactly four parts refuses names that merely begin like a loopback address:
    // "127.0.0.1.example.com" splits into six.
    if (parts.size() != 4 || parts.first() != u"127")
        return false;
    for (const QString& part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || value < 0 || value > 255)
            return false;
    }
    return true;
}

} // namespace

bool LogoAddress::loadable(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == u"https")
        return true;
    return scheme == u"http" && isLoopback(address.host().toLower());
}

} // namespace velkin
